#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "insilico/bindingrules.h"
#include "insilico/primerset.h"

namespace vardelo {

// A primer whose 3' seed may lie under a k-mer of the genome.
struct TSeedHit {
  std::uint32_t Primer = 0;
  bool Minus = false;  // the k-mer is the seed's reverse complement: the primer reads leftwards
};

// The 3' seeds of a primer set on both strands, with every variant the rules let mismatch, looked up
// by a k-mer coded 2 bits a base (A 0, C 1, G 2, T 3), the first base highest. A bit-set on a hash
// of the k-mer turns almost every k-mer of a genome away before the hash table is asked.
class TSeedIndex final {
 public:
  TSeedIndex(const std::vector<TInSilicoPrimer>& primers, const TBindingRules& rules);

  int SeedLength() const { return m_seedLength; }
  bool MayHit(std::uint64_t kmer) const { return (m_filter[Slot(kmer) >> 6] >> (Slot(kmer) & 63)) & 1U; }
  // The primers and strands whose seed (or an allowed variant of it) the k-mer is.
  std::span<const TSeedHit> Lookup(std::uint64_t kmer) const;

 private:
  static constexpr int kFilterBits = 24;
  static std::uint64_t Slot(std::uint64_t kmer) {
    return (kmer * 0x9E3779B97F4A7C15ULL) >> (64 - kFilterBits);
  }
  void Add(std::uint64_t kmer, TSeedHit hit, std::vector<std::pair<std::uint64_t, TSeedHit>>& all);

  int m_seedLength;
  std::vector<std::uint64_t> m_filter;
  std::unordered_map<std::uint64_t, std::pair<std::uint32_t, std::uint32_t>> m_ranges;
  std::vector<TSeedHit> m_hits;
};

}  // namespace vardelo
