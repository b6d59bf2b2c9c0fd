#include "search/tmcache.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/thermodynamics.h"

namespace vardelo {

namespace {

// 0..3 for upper-case A, C, G, T (the letters LookupNearestNeighbour knows); 4 for anything else.
constexpr std::array<std::uint8_t, 256> MakeCodes() {
  std::array<std::uint8_t, 256> codes{};
  for (auto& code : codes) code = 4;
  codes['A'] = 0;
  codes['C'] = 1;
  codes['G'] = 2;
  codes['T'] = 3;
  return codes;
}
constexpr auto kCodes = MakeCodes();

}  // namespace

void TTmCache::Reset(std::string_view strand, bool reversed, int longest, int naConc, int dnaConc) {
  m_strand = strand;
  m_reversed = reversed;
  m_longest = std::max(longest, 1);
  // The terms TmNN evaluates for every primer, evaluated once in the same way.
  m_logTerm = kGasConstant * std::log(dnaConc / 4000000000.0);
  m_salt = 16.6 * std::log10(naConc / 1000.0);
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
  std::uint8_t previous = kCodes[static_cast<unsigned char>(m_strand[std::size_t(key)])];
  for (std::int64_t m = 1; m <= pairs; ++m) {
    const std::uint8_t next = kCodes[static_cast<unsigned char>(m_strand[std::size_t(key + m * step)])];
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
  const double denominator = m_logTerm + (double(kInitiationEntropy) + double(m_dS[at]));
  const float tm = static_cast<float>(1000.0 * double(m_dH[at]) / denominator - 273.15 + m_salt);
  return tm < 0 ? 0.0F : tm;
}

}  // namespace vardelo
