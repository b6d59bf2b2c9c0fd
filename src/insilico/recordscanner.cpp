#include "insilico/recordscanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <tuple>

#include "core/thermodynamics.h"

namespace vardelo {

TRecordScanner::TRecordScanner(const std::vector<TInSilicoPrimer>& primers, const TSeedIndex& index,
                               const TBindingRules& rules, const TTmConditions& conditions)
    : m_index(index), m_rules(rules), m_conditions(conditions), m_siteCounts(primers.size(), 0) {
  m_primerStarts.reserve(primers.size() + 1);
  for (const TInSilicoPrimer& primer : primers) {
    m_longest = std::max(m_longest, primer.Sequence.size());
    m_primerStarts.push_back(static_cast<std::uint32_t>(m_primerBases.size()));
    m_primerBases += primer.Sequence;
  }
  m_primerStarts.push_back(static_cast<std::uint32_t>(m_primerBases.size()));
}

std::vector<std::uint32_t> TRecordScanner::CappedPrimers() const {
  std::vector<std::uint32_t> capped;
  for (std::uint32_t p = 0; p < m_siteCounts.size(); ++p)
    if (m_siteCounts[p] > static_cast<std::uint32_t>(m_rules.MaxSitesPerPrimer)) capped.push_back(p);
  return capped;
}

void TRecordScanner::Reset() {
  m_bases.clear();
  m_offset = 0;
  m_next = 0;
  m_kmer = 0;
  m_unknown = 0;
  m_filled = 0;
}

void TRecordScanner::Scan(bool last, std::vector<TBindingSite>& sites) {
  const int k = m_index.SeedLength();
  const std::uint64_t kmerMask = (std::uint64_t{1} << (2 * k)) - 1;
  const std::uint32_t unknownMask = (std::uint32_t{1} << k) - 1;
  // Marks a k-mer that the record's first bases do not fill yet.
  constexpr std::uint32_t kNotFull = std::uint32_t{1} << 31;
  // A k-mer is verified once the bases its primers may cover to the right have arrived.
  const std::size_t lookahead = m_longest + 1;
  const std::size_t stop =
      last ? m_bases.size() : (m_bases.size() > lookahead ? m_bases.size() - lookahead : 0);
  // In blocks: roll the k-mers and prefetch their filter words, test them, then look up those that
  // pass, so that cache misses overlap instead of following one another.
  constexpr std::size_t kBlock = 256;
  std::array<std::uint64_t, kBlock> kmers;
  std::array<std::uint32_t, kBlock> unknowns;
  std::array<std::size_t, kBlock> candidates;
  std::uint64_t kmer = m_kmer;
  std::uint32_t unknown = m_unknown;
  int filled = m_filled;
  for (std::size_t block = m_next; block < stop; block += kBlock) {
    const std::size_t count = std::min(kBlock, stop - block);
    const char* bases = m_bases.data() + block;
    for (std::size_t j = 0; j < count; ++j) {
      const std::uint8_t code = kBaseCodes[static_cast<unsigned char>(bases[j])];
      kmer = ((kmer << 2) | (code & 3U)) & kmerMask;
      unknown = ((unknown << 1) | (code > 3 ? 1U : 0U)) & unknownMask;
      filled += filled < k;
      kmers[j] = kmer;
      unknowns[j] = unknown | (filled < k ? kNotFull : 0U);
      m_index.Prefetch(kmer);
    }
    // The k-mers past the filter: their hash slots fetched before they are looked up.
    std::size_t passed = 0;
    for (std::size_t j = 0; j < count; ++j) {
      if (unknowns[j] == 0) {
        if (!m_index.MayHit(kmers[j])) continue;
        m_index.PrefetchHits(kmers[j]);
        candidates[passed++] = j;
      } else if (std::popcount(unknowns[j]) <= m_rules.SeedMismatches) {
        Verify(block + j, kmers[j], unknowns[j], sites);
      }
    }
    for (std::size_t c = 0; c < passed; ++c) {
      const std::size_t j = candidates[c];
      for (const TSeedHit& hit : m_index.Lookup(kmers[j])) VerifyHit(hit, block + j, sites);
    }
  }
  m_kmer = kmer;
  m_unknown = unknown;
  m_filled = filled;
  m_next = std::max(m_next, stop);
  // Keep what a site ending at the next k-mers may reach back to.
  const std::size_t keep = m_longest + 1;
  if (!last && m_next > keep) {
    const std::size_t drop = m_next - keep;
    m_bases.erase(0, drop);
    m_offset += drop;
    m_next -= drop;
  }
}

// A k-mer with letters other than A, C, G, T: each stands for any base, and a hit verifies once.
void TRecordScanner::Verify(std::size_t end, std::uint64_t kmer, std::uint32_t unknownBits,
                            std::vector<TBindingSite>& sites) {
  std::vector<int> unknown;
  for (int bit = 0; bit < m_index.SeedLength(); ++bit)
    if ((unknownBits >> bit) & 1U) unknown.push_back(bit);
  m_hits.clear();
  const std::uint32_t combinations = std::uint32_t{1} << (2 * unknown.size());
  for (std::uint32_t c = 0; c < combinations; ++c) {
    std::uint64_t variant = kmer;
    for (std::size_t u = 0; u < unknown.size(); ++u) {
      const int shift = 2 * unknown[u];
      variant = (variant & ~(std::uint64_t{3} << shift)) | (std::uint64_t{(c >> (2 * u)) & 3U} << shift);
    }
    if (!m_index.MayHit(variant)) continue;
    for (const TSeedHit& hit : m_index.Lookup(variant)) m_hits.push_back(hit);
  }
  std::sort(m_hits.begin(), m_hits.end(), [](const TSeedHit& a, const TSeedHit& b) {
    return std::tie(a.Primer, a.Minus) < std::tie(b.Primer, b.Minus);
  });
  m_hits.erase(std::unique(m_hits.begin(), m_hits.end(),
                           [](const TSeedHit& a, const TSeedHit& b) {
                             return a.Primer == b.Primer && a.Minus == b.Minus;
                           }),
               m_hits.end());
  for (const TSeedHit& hit : m_hits) VerifyHit(hit, end, sites);
}

void TRecordScanner::VerifyHit(const TSeedHit& hit, std::size_t end, std::vector<TBindingSite>& sites) {
  // Past the cap a primer costs neither time nor memory.
  const auto cap = static_cast<std::uint32_t>(m_rules.MaxSitesPerPrimer);
  if (m_siteCounts[hit.Primer] > cap) return;
  const std::string_view primer =
      std::string_view(m_primerBases)
          .substr(m_primerStarts[hit.Primer], m_primerStarts[hit.Primer + 1] - m_primerStarts[hit.Primer]);
  const std::size_t length = primer.size();
  const std::size_t k = static_cast<std::size_t>(m_index.SeedLength());
  // The site's leftmost base in the buffer: a forward primer ends at the k-mer's last base, a reverse
  // one starts at its first.
  std::size_t start = 0;
  if (hit.Minus) {
    start = end + 1 - k;
    if (start + length > m_bases.size()) return;  // runs past the record's end
  } else {
    if (m_offset + end + 1 < length) return;  // runs past the record's start
    start = end + 1 - length;
  }
  TSiteWindow window{std::string_view(m_bases).substr(start, length), 0, 0};
  if (m_offset + start > 0) window.Left = m_bases[start - 1];
  if (start + length < m_bases.size()) window.Right = m_bases[start + length];
  std::optional<TBindingSite> site = VerifySite(primer, window, hit.Minus, m_rules, m_conditions);
  if (!site) return;
  site->Primer = hit.Primer;
  site->Start = m_offset + start;
  // One site past the cap is counted, not kept: it tells a primer at the cap from one beyond it.
  if (++m_siteCounts[hit.Primer] <= cap) sites.push_back(*site);
}

}  // namespace vardelo
