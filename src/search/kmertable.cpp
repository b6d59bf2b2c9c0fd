#include "search/kmertable.h"
#include "search/basecodes.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace vardelo {

namespace {

constexpr std::int32_t kSeveral = -1;

// Calls visit(code, i) for every k-mer of A, C, G, T (either case) ending at i, its code two bits a
// base; asks `abandon` every kStopInterval letters and returns false once it says so.
template <typename Abandon, typename Visit>
bool ScanKmers(std::string_view strand, int k, Abandon&& abandon, Visit&& visit) {
  const std::uint32_t mask = static_cast<std::uint32_t>((std::uint64_t{1} << (2 * k)) - 1);
  std::uint32_t code = 0;
  int valid = 0;  // bases of A, C, G, T just before and at i
  for (std::size_t i = 0; i < strand.size(); ++i) {
    if (i % TKmerTable::kStopInterval == TKmerTable::kStopInterval - 1 && abandon()) return false;
    const std::uint8_t base = kFoldedBaseCodes[static_cast<unsigned char>(strand[i])];
    if (base > 3) {
      valid = 0;
      continue;
    }
    code = ((code << 2) | base) & mask;
    if (++valid < k) continue;
    visit(code, i);
  }
  return true;
}

}  // namespace

TKmerTable::TKmerTable(std::string_view strand, int k, const TStopCheck& stopped) : m_k(k) {
  if (k < 1 || k > kLongestK) throw std::invalid_argument("k-mer length out of range");
  if (strand.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("sequence too long to index");
  }
  if (Abandon(stopped)) return;
  if (k <= kLongestDirectK) {
    BuildDirect(strand, stopped);
  } else {
    BuildSorted(strand, stopped);
  }
}

bool TKmerTable::Abandon(const TStopCheck& stopped) {
  if (!stopped || !stopped()) return false;
  m_k = 0;
  std::vector<std::int32_t>().swap(m_sites);
  std::vector<std::uint64_t>().swap(m_entries);
  std::vector<std::uint32_t>().swap(m_buckets);
  return true;
}

void TKmerTable::BuildDirect(std::string_view strand, const TStopCheck& stopped) {
  const int k = m_k;
  m_sites.assign(std::size_t{1} << (2 * k), 0);
  ScanKmers(
      strand, k, [&] { return Abandon(stopped); },
      [&](std::uint32_t code, std::size_t i) {
        std::int32_t& site = m_sites[code];
        site = site == 0 ? static_cast<std::int32_t>(i) - k + 2 : kSeveral;
      });
}

void TKmerTable::BuildSorted(std::string_view strand, const TStopCheck& stopped) {
  const int k = m_k;
  const int shift = 2 * (k - kBucketBases);
  const auto abandon = [&] { return Abandon(stopped); };
  // Counted, then placed in order of position within each bucket, then sorted there.
  m_buckets.assign((std::size_t{1} << (2 * kBucketBases)) + 1, 0);
  if (!ScanKmers(strand, k, abandon,
                 [&](std::uint32_t code, std::size_t) { ++m_buckets[(code >> shift) + 1]; }))
    return;
  for (std::size_t b = 1; b < m_buckets.size(); ++b) m_buckets[b] += m_buckets[b - 1];
  m_entries.resize(m_buckets.back());
  std::vector<std::uint32_t> next(m_buckets.begin(), m_buckets.end() - 1);
  if (!ScanKmers(strand, k, abandon, [&](std::uint32_t code, std::size_t i) {
        const auto site = static_cast<std::uint32_t>(i - std::size_t(k) + 2);
        m_entries[next[code >> shift]++] = (std::uint64_t{code} << 32) | site;
      })) {
    return;
  }
  // One entry a distinct k-mer, in place: `kept` never passes the entry being read.
  std::size_t kept = 0;
  for (std::size_t b = 0; b + 1 < m_buckets.size(); ++b) {
    const auto first = m_entries.begin() + m_buckets[b];
    const auto last = m_entries.begin() + m_buckets[b + 1];
    std::sort(first, last);
    m_buckets[b] = static_cast<std::uint32_t>(kept);
    for (auto at = first; at != last;) {
      auto run = at + 1;
      while (run != last && (*run >> 32) == (*at >> 32)) ++run;
      m_entries[kept++] = run - at == 1 ? *at : ((*at >> 32) << 32) | static_cast<std::uint32_t>(kSeveral);
      at = run;
    }
  }
  m_buckets.back() = static_cast<std::uint32_t>(kept);
  m_entries.resize(kept);
  m_entries.shrink_to_fit();
}

bool TKmerTable::Lookup(std::string_view pattern, std::int64_t& site) const {
  if (m_k == 0 || pattern.size() != static_cast<std::size_t>(m_k)) return false;
  std::uint32_t code = 0;
  for (const char c : pattern) {
    const std::uint8_t base = kFoldedBaseCodes[static_cast<unsigned char>(c)];
    if (base > 3) return false;
    code = (code << 2) | base;
  }
  site = SiteOfCode(code);
  return true;
}

std::int64_t TKmerTable::SortedSiteOfCode(std::uint32_t code) const {
  const std::size_t bucket = code >> (2 * (m_k - kBucketBases));
  const auto last = m_entries.begin() + m_buckets[bucket + 1];
  const auto found = std::lower_bound(m_entries.begin() + m_buckets[bucket], last, std::uint64_t{code} << 32);
  return found != last && (*found >> 32) == code
             ? static_cast<std::int32_t>(static_cast<std::uint32_t>(*found))
             : 0;
}

TKmerPresence::TKmerPresence(std::string_view strand, int k, const TStopCheck& stopped) : m_k(k) {
  if (k < 1 || k > kLongestK) throw std::invalid_argument("k-mer length out of range");
  const auto abandon = [&] {
    if (!stopped || !stopped()) return false;
    m_k = 0;
    std::vector<std::uint8_t>().swap(m_bits);
    return true;
  };
  if (abandon()) return;
  m_bits.assign(std::max<std::size_t>(1, (std::size_t{1} << (2 * k)) / 4), 0);
  ScanKmers(strand, k, abandon, [&](std::uint32_t code, std::size_t) {
    std::uint8_t& byte = m_bits[code >> 2];
    const unsigned shift = (code & 3U) * 2;
    const unsigned count = (byte >> shift) & 3U;
    if (count < 2) byte = static_cast<std::uint8_t>(byte + (1U << shift));
  });
}

bool TKmerPresence::Windows(std::string_view text, std::uint8_t* counts) const {
  if (m_k == 0 || text.size() < static_cast<std::size_t>(m_k)) return false;
  const std::uint32_t mask = static_cast<std::uint32_t>((std::uint64_t{1} << (2 * m_k)) - 1);
  std::uint32_t code = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint8_t base = kFoldedBaseCodes[static_cast<unsigned char>(text[i])];
    if (base > 3) return false;
    code = ((code << 2) | base) & mask;
    if (i + 1 >= static_cast<std::size_t>(m_k)) {
      counts[i + 1 - std::size_t(m_k)] = static_cast<std::uint8_t>(CountOfCode(code));
    }
  }
  return true;
}

}  // namespace vardelo
