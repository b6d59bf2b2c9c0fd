#include "search/occurrenceindex.h"
#include "search/basecodes.h"

#include <divsufsort.h>

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include "core/nucleotides.h"

namespace vardelo {

namespace {

// The k-mer's code, or -1 when one of its letters is not a base.
std::int64_t KmerCode(const char* text, int k) {
  std::int64_t code = 0;
  for (int i = 0; i < k; ++i) {
    const std::uint8_t base = kFoldedBaseCodes[static_cast<unsigned char>(text[i])];
    if (base > 3) return -1;
    code = (code << 2) | base;
  }
  return code;
}

constexpr int kLongestBucketK = 12;  // 4^12 rows of 4 bytes: 64 MB for a strand of 16 Mb or more
constexpr int kShortestBucketK = 6;

// Compares the suffix at `start` with `pattern` over the pattern's length: <0, 0 (prefix) or >0.
int ComparePrefix(std::string_view text, std::int64_t start, std::string_view pattern) {
  const auto available = static_cast<std::int64_t>(text.size()) - start;
  const auto n = std::min<std::int64_t>(available, static_cast<std::int64_t>(pattern.size()));
  for (std::int64_t i = 0; i < n; ++i) {
    const auto a = static_cast<unsigned char>(text[start + i]);
    const auto b = static_cast<unsigned char>(AsciiUpper(pattern[i]));
    if (a != b) return a < b ? -1 : 1;
  }
  return n < static_cast<std::int64_t>(pattern.size()) ? -1 : 0;
}

}  // namespace

TOccurrenceIndex::TOccurrenceIndex(std::string_view strand, const TStopCheck& stopped)
    : TOccurrenceIndex(strand, stopped, false) {}

TOccurrenceIndex TOccurrenceIndex::OverUpperCase(std::string_view strand, const TStopCheck& stopped) {
  return TOccurrenceIndex(strand, stopped, true);
}

TOccurrenceIndex::TOccurrenceIndex(std::string_view strand, const TStopCheck& stopped, bool borrow) {
  if (strand.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("sequence too long to index");
  }
  const auto abandon = [&] {
    if (!stopped || !stopped()) return false;
    std::string().swap(m_text);
    m_borrowed = false;
    m_borrowedText = {};
    std::vector<std::int32_t>().swap(m_suffixes);
    return true;
  };
  if (abandon()) return;
  if (borrow) {
    m_borrowed = true;
    m_borrowedText = strand;
  } else {
    m_text = strand;
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), AsciiUpper);
  }
  const std::string_view text = Text();
  m_suffixes.resize(text.size());
  if (abandon()) return;
  if (!text.empty() && divsufsort(reinterpret_cast<const sauchar_t*>(text.data()), m_suffixes.data(),
                                  static_cast<saidx_t>(text.size())) != 0) {
    throw std::runtime_error("suffix array construction failed");
  }
  if (abandon()) return;
  BuildBuckets();
}

void TOccurrenceIndex::BuildBuckets() {
  const std::string_view text = Text();
  // One bucket per 4^k bases or more: the table stays below the suffix array.
  int k = 0;
  while (k < kLongestBucketK && (std::size_t{1} << (2 * (k + 1))) <= text.size()) ++k;
  if (k < kShortestBucketK) return;
  m_bucketK = k;
  const std::size_t codes = std::size_t{1} << (2 * k);
  m_buckets.assign(codes + 1, -1);
  const auto n = static_cast<std::int64_t>(m_suffixes.size());
  // The rows come in the order of their k-mers; a k-mer that no suffix starts with gets the row of
  // the next one that does, so that its bucket is empty.
  // The letters are read in the order of the rows, all over the text: fetch them a few rows ahead.
  constexpr std::int64_t kAhead = 16;
  for (std::int64_t row = 0; row < n; ++row) {
    if (row + kAhead < n) __builtin_prefetch(text.data() + m_suffixes[std::size_t(row + kAhead)]);
    const std::int32_t start = m_suffixes[std::size_t(row)];
    if (static_cast<std::size_t>(start) + std::size_t(k) > text.size()) continue;
    const std::int64_t code = KmerCode(text.data() + start, k);
    if (code >= 0 && m_buckets[std::size_t(code)] < 0)
      m_buckets[std::size_t(code)] = static_cast<std::int32_t>(row);
  }
  m_buckets[codes] = static_cast<std::int32_t>(n);
  for (std::size_t code = codes; code-- > 0;) {
    if (m_buckets[code] < 0) m_buckets[code] = m_buckets[code + 1];
  }
}

std::pair<std::int64_t, std::int64_t> TOccurrenceIndex::Bucket(std::string_view pattern) const {
  if (m_bucketK > 0 && pattern.size() >= static_cast<std::size_t>(m_bucketK)) {
    if (const std::int64_t code = KmerCode(pattern.data(), m_bucketK); code >= 0) {
      return {m_buckets[std::size_t(code)], m_buckets[std::size_t(code) + 1]};
    }
  }
  return {0, static_cast<std::int64_t>(m_suffixes.size())};
}

std::int64_t TOccurrenceIndex::Bound(std::string_view pattern, std::int64_t lo, std::int64_t hi,
                                     bool above) const {
  const std::string_view text = Text();
  while (lo < hi) {
    const std::int64_t mid = lo + (hi - lo) / 2;
    const int order = ComparePrefix(text, m_suffixes[std::size_t(mid)], pattern);
    if (order < 0 || (above && order == 0)) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

std::pair<std::int64_t, std::int64_t> TOccurrenceIndex::Range(std::string_view pattern) const {
  if (pattern.empty() || m_suffixes.empty()) return {0, 0};
  const auto [lo, hi] = Bucket(pattern);
  const std::int64_t begin = Bound(pattern, lo, hi, false);
  return {begin, Bound(pattern, begin, hi, true)};
}

std::int64_t TOccurrenceIndex::Site(std::string_view pattern) const {
  if (pattern.empty() || m_suffixes.empty()) return 0;
  const auto [lo, hi] = Bucket(pattern);
  const std::int64_t begin = Bound(pattern, lo, hi, false);
  const auto startsWith = [&](std::int64_t row) {
    return row < hi && ComparePrefix(Text(), m_suffixes[std::size_t(row)], pattern) == 0;
  };
  if (!startsWith(begin)) return 0;
  return startsWith(begin + 1) ? -1 : m_suffixes[std::size_t(begin)] + 1;
}

std::int64_t TOccurrenceIndex::Count(std::string_view pattern) const {
  const auto [begin, end] = Range(pattern);
  return end - begin;
}

TOccurrence TOccurrenceIndex::Find(std::string_view pattern) const {
  const auto [begin, end] = Range(pattern);
  if (begin == end) return {};
  const auto [first, last] = std::minmax_element(m_suffixes.begin() + begin, m_suffixes.begin() + end);
  return {*first + 1, *last + 1};
}

TOccurrence ScanOccurrence(std::string_view strand, std::string_view pattern) {
  if (pattern.empty() || pattern.size() > strand.size()) return {};
  const auto matchesAt = [&](std::size_t pos) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      if (AsciiUpper(strand[pos + i]) != AsciiUpper(pattern[i])) return false;
    }
    return true;
  };
  TOccurrence result;
  const std::size_t lastStart = strand.size() - pattern.size();
  for (std::size_t pos = 0; pos <= lastStart; ++pos) {
    if (matchesAt(pos)) {
      result.First = static_cast<std::int64_t>(pos) + 1;
      break;
    }
  }
  for (std::size_t pos = lastStart + 1; pos-- > 0;) {
    if (matchesAt(pos)) {
      result.Last = static_cast<std::int64_t>(pos) + 1;
      break;
    }
  }
  return result;
}

}  // namespace vardelo
