#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vardelo {

enum class TPrimerSide : std::uint8_t { Upper, Lower };

// Where a primer or an amplicon lies on a record: 0-based, half-open, as BED has it.
struct TRecordSpan {
  std::string chrom;
  std::int64_t start = 0;
  std::int64_t end = 0;

  bool operator==(const TRecordSpan&) const = default;
};

// One primer of a set, 5'->3' in upper case, as a primer table names it.
struct TSetPrimer {
  std::string name;
  std::string sequence;
  TPrimerSide side = TPrimerSide::Upper;
  bool alternative = false;         // an "_alt" primer of its pair
  std::optional<TRecordSpan> site;  // from a primer BED

  bool operator==(const TSetPrimer&) const = default;
};

// A named pair: its upper and lower primers (alternatives included), its pool and its amplicon.
struct TSetPair {
  std::string name;
  std::vector<TSetPrimer> primers;
  int pool = 0;  // 1-based; 0 for none
  std::optional<TRecordSpan> amplicon;
  std::string target;

  bool operator==(const TSetPair&) const = default;
};

// The pairs of a multiplex panel in table order, and the names of its pools (poolNames[p - 1] names
// pool p).
struct TPrimerSet {
  std::vector<TSetPair> pairs;
  std::vector<std::string> poolNames;

  bool operator==(const TPrimerSet&) const = default;

  std::size_t PrimerCount() const;
  // "1", "2", ... for pools 1..count: what a new assignment calls its pools.
  void NumberPools(int count);
  // The pool's name; its number for a pool the table did not name.
  std::string PoolName(int pool) const;
  // Index of the pair called `name`; -1 when none is.
  int FindPair(const std::string& name) const;
};

}  // namespace vardelo
