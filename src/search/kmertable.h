#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "search/stopcheck.h"

namespace vardelo {

// Where every k-mer of A, C, G and T (either case) sits in one strand, for short k: up to
// kLongestDirectK a direct table of 4^k entries answers a uniqueness question with one memory access,
// where the suffix array needs a binary search; longer k-mers are kept sorted, eight bytes a window,
// in buckets by their first kBucketBases bases, so that a lookup reads one short bucket. Windows
// holding any other letter are not entered.
class TKmerTable final {
 public:
  static constexpr int kLongestDirectK = 12;  // 4^12 entries of 4 bytes: 64 MB
  static constexpr int kLongestK = 16;
  static constexpr int kBucketBases = 10;

  TKmerTable() = default;
  // 1 <= k <= kLongestK; strands longer than INT32_MAX are refused with std::length_error. `stopped`
  // is asked before the table is allocated and every kStopInterval bases (twice over the strand for
  // the sorted table); once it answers true the table is left empty (K() 0, every Lookup false).
  TKmerTable(std::string_view strand, int k, const TStopCheck& stopped = {});

  static constexpr std::size_t kStopInterval = std::size_t{1} << 20;

  int K() const { return m_k; }

  // Answers for a pattern of exactly K() bases of A, C, G, T (either case): `site` becomes 0 when
  // the pattern does not occur, its 1-based start when it occurs once, -1 when it occurs more often.
  // Returns false, leaving `site` alone, for any other pattern.
  bool Lookup(std::string_view pattern, std::int64_t& site) const;
  // The same answer for the k-mer of that code, two bits a base, the first base highest.
  std::int64_t SiteOfCode(std::uint32_t code) const {
    return m_k <= kLongestDirectK ? m_sites[code] : SortedSiteOfCode(code);
  }

 private:
  void BuildDirect(std::string_view strand, const TStopCheck& stopped);
  void BuildSorted(std::string_view strand, const TStopCheck& stopped);
  bool Abandon(const TStopCheck& stopped);
  std::int64_t SortedSiteOfCode(std::uint32_t code) const;

  int m_k = 0;
  std::vector<std::int32_t> m_sites;  // direct: by k-mer code
  // Sorted: (code << 32) | site for each distinct k-mer, ascending; m_buckets[b] is the first entry
  // whose first kBucketBases bases have code b.
  std::vector<std::uint64_t> m_entries;
  std::vector<std::uint32_t> m_buckets;
};

// How often each k-mer of A, C, G and T (either case) occurs in one strand: never, once or more often,
// in two bits, so that a k of 13 takes 16 MB and longer k-mers than TKmerTable's stay affordable.
class TKmerPresence final {
 public:
  static constexpr int kLongestK = 15;  // 4^15 k-mers: 256 MB

  TKmerPresence() = default;
  // 1 <= k <= kLongestK. `stopped` as for TKmerTable; once it answers true the table is left empty.
  TKmerPresence(std::string_view strand, int k, const TStopCheck& stopped = {});

  int K() const { return m_k; }
  // 0, 1 or 2 (twice or more) for each window of K() bases of `text`, in order, into `counts`, which
  // must hold text.size() - K() + 1 entries. False when the table is empty or a window holds a letter
  // other than A, C, G, T.
  bool Windows(std::string_view text, std::uint8_t* counts) const;
  // 0, 1 or 2 for the k-mer of that code, two bits a base, the first base highest.
  unsigned CountOfCode(std::uint32_t code) const { return (m_bits[code >> 2] >> ((code & 3U) * 2)) & 3U; }

 private:
  int m_k = 0;
  std::vector<std::uint8_t> m_bits;  // four k-mers a byte
};

}  // namespace vardelo
