#pragma once

#include <cstdint>
#include <string>

#include "document/primerrecord.h"

namespace vardelo {

// One half of an accepted pair, copied from the search's candidate record. Sequences are held whole,
// whatever their length.
struct TPairedPrimer {
  bool fixed = false;
  std::string sequence;        // upper: the primer 5'->3'; lower: the complement bases under it (3'->5')
  std::string reversed;        // `sequence` reversed (lower: the primer 5'->3')
  std::int32_t position = -1;  // 1-based leftmost base; -1 for a custom fixed primer
  std::int32_t length = 0;
  float tm = 0;  // °C
  float gc = 0;  // percent

  static TPairedPrimer FromRecord(const TPrimerRecord& record);
};

struct TPrimerPair {
  TPairedPrimer upper;
  TPairedPrimer lower;
  std::int32_t serial = 0;         // 0-based order of acceptance; kept through sorting and deletion
  std::int32_t productLength = 0;  // bp; -1 when the search's fixed primer was a custom one
  float tmDifference = 0;          // |upper.tm - lower.tm|
  float gcDifference = 0;          // |upper.gc - lower.gc|
  std::int32_t products = -1;      // what the pair amplifies from the specificity genome; -1: not checked
};

enum class TPairSortKey : std::uint8_t {
  psTmDifference = 0,
  psGCDifference = 1,
  psProductLength = 2,
  psUpperPosition = 3,
  psLowerPosition = 4,  // the lower primer's 5' base, position + length - 1
  psUpperLength = 5,
  psLowerLength = 6,
};

}  // namespace vardelo
