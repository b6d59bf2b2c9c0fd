#include "search/tmcache.h"

#include <algorithm>
#include <array>

#include "core/thermodynamics.h"

namespace vardelo {

void TTmCache::Reset(std::string_view strand, bool reversed, int longest, int naConc, int dnaConc) {
  m_strand = strand;
  m_reversed = reversed;
  m_longest = std::max(longest, 1);
  m_terms = TmNNTerms(naConc, dnaConc);
  const auto slots = static_cast<std::size_t>(m_longest);
  m_keys.assign(slots, -1);
  m_dH.assign(slots * slots, 0.0F);
  m_dS.assign(slots * slots, 0.0F);
  static constexpr char kBases[] = "ACGT";
  for (int a = 0; a < 4; ++a) {
    for (int b = 0; b < 4; ++b) LookupNearestNeighbour(kBases[a], kBases[b], m_pairs[a][b]);
  }
}

void TTmCache::BuildChain(std::int64_t key, std::size_t slot) {
  const auto size = static_cast<std::int64_t>(m_strand.size());
  // Pairs available from the 5' end towards the 3' end within the strand.
  const std::int64_t pairs = std::min<std::int64_t>(m_longest - 1, m_reversed ? key : size - 1 - key);
  float* dH = &m_dH[slot * std::size_t(m_longest)];
  float* dS = &m_dS[slot * std::size_t(m_longest)];
  float h = 0;
  float s = 0;
  dH[0] = h;
  dS[0] = s;
  const std::int64_t step = m_reversed ? -1 : 1;
  std::uint8_t previous = kBaseCodes[static_cast<unsigned char>(m_strand[std::size_t(key)])];
  for (std::int64_t m = 1; m <= pairs; ++m) {
    const std::uint8_t next = kBaseCodes[static_cast<unsigned char>(m_strand[std::size_t(key + m * step)])];
    if ((previous | next) < 4) {  // a pair LookupNearestNeighbour knows
      h += m_pairs[previous][next].dH;
      s += m_pairs[previous][next].dS;
    }
    previous = next;
    dH[m] = h;
    dS[m] = s;
  }
  m_keys[slot] = key;
}

float TTmCache::Tm(std::int64_t start, int length) {
  const std::int64_t key = m_reversed ? start + length - 1 : start;
  const auto slot = static_cast<std::size_t>(key % m_longest);
  if (m_keys[slot] != key) BuildChain(key, slot);
  const std::size_t at = slot * std::size_t(m_longest) + std::size_t(length - 1);
  return TmNNFromSums(m_dH[at], m_dS[at], m_terms);
}

}  // namespace vardelo
