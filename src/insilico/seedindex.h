#pragma once

#include <cstdint>
#include <span>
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
// by a k-mer coded 2 bits a base (A 0, C 1, G 2, T 3), the first base highest. A Bloom filter small
// enough for the processor's cache turns almost every k-mer of a genome away before the hash table
// is asked.
class TSeedIndex final {
 public:
  TSeedIndex(const std::vector<TInSilicoPrimer>& primers, const TBindingRules& rules);

  int SeedLength() const { return m_seedLength; }
  void Prefetch(std::uint64_t kmer) const { __builtin_prefetch(&m_filter[Hash(kmer) >> m_shift]); }
  bool MayHit(std::uint64_t kmer) const {
    const std::uint64_t hash = Hash(kmer);
    const std::uint64_t mask = FilterMask(hash);
    return (m_filter[hash >> m_shift] & mask) == mask;
  }
  void PrefetchHits(std::uint64_t kmer) const { __builtin_prefetch(&m_slots[Hash(kmer) >> m_slotShift]); }
  // The primers and strands whose seed (or an allowed variant of it) the k-mer is.
  std::span<const TSeedHit> Lookup(std::uint64_t kmer) const;

 private:
  static std::uint64_t Hash(std::uint64_t kmer) { return kmer * 0x9E3779B97F4A7C15ULL; }
  // A blocked Bloom filter: one 64-bit word per k-mer, three bits set in it.
  static std::uint64_t FilterMask(std::uint64_t hash) {
    return (std::uint64_t{1} << (hash & 63)) | (std::uint64_t{1} << ((hash >> 6) & 63)) |
           (std::uint64_t{1} << ((hash >> 12) & 63));
  }

  int m_seedLength;
  int m_shift = 64;  // 64 less the bits that pick the filter's word
  std::vector<std::uint64_t> m_filter;
  // Open addressing: the hits of `Key` are m_hits[Begin, End); End 0 marks an empty slot.
  struct TSlot {
    std::uint64_t Key = 0;
    std::uint32_t Begin = 0;
    std::uint32_t End = 0;
  };
  std::vector<TSlot> m_slots;
  int m_slotShift = 64;
  std::vector<TSeedHit> m_hits;
};

}  // namespace vardelo
