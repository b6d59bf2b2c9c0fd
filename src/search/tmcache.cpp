/*
 * Computes the melting temperatures of many candidates on one strand by reusing sums: for each 5'
 * end it builds once a chain of running enthalpy and entropy sums (and, for TmSantaLucia, G+C
 * counts), one entry per pair added towards the 3' end. Tm finds the chain in a ring of slots
 * keyed by that 5' end, builds it on a miss, and reads the entry for the asked length. Reset must
 * come first; it sizes the ring and fills the per-pair tables for the chosen method.
 */
#include "search/tmcache.h"

#include <algorithm>
#include <array>

#include "core/thermodynamics.h"

namespace vardelo {

void TTmCache::Reset(std::string_view strand, bool reversed, int longest, TTmMethod method,
                     const TTmConditions& conditions) {
  m_strand = strand;
  m_reversed = reversed;
  m_santaLucia = method == TTmMethod::SantaLucia;
  // At least one slot, so that the modulo in Tm never divides by zero.
  m_longest = std::max(longest, 1);
  const auto slots = static_cast<std::size_t>(m_longest);
  // -1 marks an empty slot, since every key is a 0-based index and so never negative.
  m_keys.assign(slots, -1);
  if (m_santaLucia) {
    m_santaLuciaTerms = SantaLuciaTerms(conditions);
    // Each of the `slots` chains holds `slots` entries: lengths 1 to m_longest.
    m_sums.assign(slots * slots, TSantaLuciaSums{});
    m_gc.assign(slots * slots, 0);
    for (std::uint8_t a = 0; a < 4; ++a) {
      for (std::uint8_t b = 0; b < 4; ++b) m_santaLuciaPairs[a][b] = SantaLuciaPair(a, b);
    }
    return;
  }
  m_terms = TmNNTerms(conditions.NaConc, conditions.DNAConc);
  m_dH.assign(slots * slots, 0.0F);
  m_dS.assign(slots * slots, 0.0F);
  // In the order of the base codes, so that m_pairs is indexed by code like m_santaLuciaPairs.
  static constexpr char kBases[] = "ACGT";
  for (int a = 0; a < 4; ++a) {
    for (int b = 0; b < 4; ++b) LookupNearestNeighbour(kBases[a], kBases[b], m_pairs[a][b]);
  }
}

void TTmCache::Reset(std::string_view strand, bool reversed, int longest, int naConc, int dnaConc) {
  TTmConditions conditions;
  conditions.NaConc = naConc;
  conditions.DNAConc = dnaConc;
  Reset(strand, reversed, longest, TTmMethod::NearestNeighbour, conditions);
}

void TTmCache::BuildChain(std::int64_t key, std::size_t slot) {
  const auto size = static_cast<std::int64_t>(m_strand.size());
  // Pairs available from the 5' end towards the 3' end within the strand.
  const std::int64_t pairs = std::min<std::int64_t>(m_longest - 1, m_reversed ? key : size - 1 - key);
  const std::size_t first = slot * std::size_t(m_longest);
  const std::int64_t step = m_reversed ? -1 : 1;
  std::uint8_t previous = kBaseCodes[static_cast<unsigned char>(m_strand[std::size_t(key)])];
  if (m_santaLucia) {
    TSantaLuciaSums sums;
    // Codes 1 and 2 are C and G.
    std::int32_t gc = previous == 1 || previous == 2;
    m_sums[first] = sums;
    m_gc[first] = gc;
    for (std::int64_t m = 1; m <= pairs; ++m) {
      const std::uint8_t next = kBaseCodes[static_cast<unsigned char>(m_strand[std::size_t(key + m * step)])];
      // A pair with any code of 4 or more adds nothing, but the running entry is still written for
      // that length.
      if ((previous | next) < 4) {
        sums.dH += m_santaLuciaPairs[previous][next].dH;
        sums.dS += m_santaLuciaPairs[previous][next].dS;
      }
      gc += next == 1 || next == 2;
      previous = next;
      m_sums[first + std::size_t(m)] = sums;
      m_gc[first + std::size_t(m)] = gc;
    }
    // The key is set only once the chain is complete.
    m_keys[slot] = key;
    return;
  }
  float* dH = &m_dH[first];
  float* dS = &m_dS[first];
  float h = 0;
  float s = 0;
  dH[0] = h;
  dS[0] = s;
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

float TTmCache::SantaLuciaTm(std::int64_t key, std::size_t at, int length) const {
  // The 3' end's index; the substring below starts at the lower of the two ends, so it is the
  // candidate read forward.
  const std::int64_t end = m_reversed ? key - (length - 1) : key + (length - 1);
  TSantaLuciaPrimer primer;
  primer.pairs = m_sums[at];
  primer.length = length;
  primer.gc = m_gc[at];
  primer.first = kBaseCodes[static_cast<unsigned char>(m_strand[std::size_t(key)])];
  primer.last = kBaseCodes[static_cast<unsigned char>(m_strand[std::size_t(end)])];
  // Reading a text backwards keeps it self-complementary or not. Most candidates fail on their ends.
  primer.selfComplementary =
      primer.first + primer.last == 3 && length % 2 == 0 &&
      IsSelfComplementary(m_strand.substr(std::size_t(std::min(key, end)), std::size_t(length)));
  return TmSantaLuciaFrom(primer, m_santaLuciaTerms);
}

float TTmCache::Tm(std::int64_t start, int length) {
  // The key is the 5' end: for a reversed candidate its last base. Reversed, start 30 and length
  // 20 give key 49; with m_longest 25 that is slot 24, and `at` is 24 * 25 + 19.
  const std::int64_t key = m_reversed ? start + length - 1 : start;
  // Ends m_longest apart share a slot; the later one rebuilds it, so alternating between them
  // rebuilds each time.
  const auto slot = static_cast<std::size_t>(key % m_longest);
  if (m_keys[slot] != key) BuildChain(key, slot);
  const std::size_t at = slot * std::size_t(m_longest) + std::size_t(length - 1);
  if (m_santaLucia) return SantaLuciaTm(key, at, length);
  return TmNNFromSums(m_dH[at], m_dS[at], m_terms);
}

}  // namespace vardelo
