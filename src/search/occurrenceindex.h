#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "search/stopcheck.h"

namespace vardelo {

// First and last 1-based start of a string in a strand; both 0 when it does not occur.
struct TOccurrence {
  std::int64_t First = 0;
  std::int64_t Last = 0;
};

// Case-insensitive exact substring search over one strand, built once per search (a suffix array),
// so that asking whether a primer occurs more than once costs a lookup instead of a scan.
class TOccurrenceIndex final {
 public:
  TOccurrenceIndex() = default;
  // Indexes a copy of `strand`, folded to upper case. Any length, the empty strand included.
  // `stopped` is asked before and after the suffix sort, which itself cannot be interrupted; once
  // it answers true the index is left empty (Size() 0).
  explicit TOccurrenceIndex(std::string_view strand, const TStopCheck& stopped = {});
  // Indexes `strand` itself, which must be upper case and outlive the index: no copy of a chromosome.
  static TOccurrenceIndex OverUpperCase(std::string_view strand, const TStopCheck& stopped = {});

  // Number of (possibly overlapping) occurrences of `pattern`; 0 for an empty pattern. No allocation.
  std::int64_t Count(std::string_view pattern) const;
  // True when the first and the last occurrence differ, i.e. `pattern` occurs at least twice.
  bool OccursMoreThanOnce(std::string_view pattern) const { return Site(pattern) < 0; }
  // 0 when `pattern` does not occur, its 1-based start when it occurs once, -1 when more often: one
  // binary search, where counting takes two.
  std::int64_t Site(std::string_view pattern) const;
  // First and last occurrence; costs time in proportion to the number of occurrences.
  TOccurrence Find(std::string_view pattern) const;

  std::int64_t Size() const { return static_cast<std::int64_t>(Text().size()); }

 private:
  TOccurrenceIndex(std::string_view strand, const TStopCheck& stopped, bool borrow);
  std::string_view Text() const { return m_borrowed ? m_borrowedText : std::string_view(m_text); }
  // Half-open range of suffix-array rows whose suffixes start with `pattern`.
  std::pair<std::int64_t, std::int64_t> Range(std::string_view pattern) const;
  // The rows that can start with `pattern`.
  std::pair<std::int64_t, std::int64_t> Bucket(std::string_view pattern) const;
  // The first row of [lo, hi) whose suffix is not below `pattern` (or, with `above`, is above it).
  std::int64_t Bound(std::string_view pattern, std::int64_t lo, std::int64_t hi, bool above) const;
  void BuildBuckets();

  std::string m_text;
  bool m_borrowed = false;
  std::string_view m_borrowedText;
  std::vector<std::int32_t> m_suffixes;
  // For the k-mers of A, C, G and T in their order, k about log4 of the length (0: none): the first
  // row of each, so that rows [m_buckets[c], m_buckets[c + 1]) hold every suffix starting with k-mer c
  // (and perhaps some holding another letter), and a search narrows to them with one lookup.
  int m_bucketK = 0;
  std::vector<std::int32_t> m_buckets;
};

// The same questions answered by scanning forward from the start and backward from the end; the
// reference that the index must agree with.
TOccurrence ScanOccurrence(std::string_view strand, std::string_view pattern);

}  // namespace vardelo
