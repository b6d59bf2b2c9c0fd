#include "insilico/seedindex.h"

#include <algorithm>
#include <tuple>

#include "core/thermodynamics.h"

namespace vardelo {

namespace {

std::uint64_t Encode(const std::vector<std::uint8_t>& codes) {
  std::uint64_t kmer = 0;
  for (const std::uint8_t code : codes) kmer = (kmer << 2) | code;
  return kmer;
}

std::uint64_t EncodeReverseComplement(const std::vector<std::uint8_t>& codes) {
  std::uint64_t kmer = 0;
  for (auto it = codes.rbegin(); it != codes.rend(); ++it) kmer = (kmer << 2) | (3U - *it);
  return kmer;
}

// Calls `take` with every variant of `seed` that has 1 to `left` substitutions, all at positions
// from `from` on that `mayChange` allows; each variant once.
template <typename TTake>
void Substitutions(std::vector<std::uint8_t>& seed, std::size_t from, int left,
                   const std::vector<bool>& mayChange, TTake& take) {
  for (std::size_t i = from; i < seed.size(); ++i) {
    if (!mayChange[i]) continue;
    const std::uint8_t original = seed[i];
    for (std::uint8_t other = 0; other < 4; ++other) {
      if (other == original) continue;
      seed[i] = other;
      take(seed);
      if (left > 1) Substitutions(seed, i + 1, left - 1, mayChange, take);
    }
    seed[i] = original;
  }
}

}  // namespace

TSeedIndex::TSeedIndex(const std::vector<TInSilicoPrimer>& primers, const TBindingRules& rules)
    : m_seedLength(rules.SeedLength), m_filter((std::size_t{1} << kFilterBits) / 64) {
  std::vector<std::pair<std::uint64_t, TSeedHit>> all;
  const std::size_t k = static_cast<std::size_t>(m_seedLength);
  std::vector<bool> mayChange(k, true);
  if (rules.TerminalMustPair) mayChange[k - 1] = false;
  for (std::uint32_t p = 0; p < primers.size(); ++p) {
    const std::string& primer = primers[p].Sequence;
    if (primer.size() < k) continue;
    std::vector<std::uint8_t> seed;
    for (std::size_t i = primer.size() - k; i < primer.size(); ++i)
      seed.push_back(kBaseCodes[static_cast<unsigned char>(primer[i])] & 3U);
    auto take = [&](const std::vector<std::uint8_t>& variant) {
      Add(Encode(variant), {p, false}, all);
      Add(EncodeReverseComplement(variant), {p, true}, all);
    };
    take(seed);
    Substitutions(seed, 0, rules.SeedMismatches, mayChange, take);
  }
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first, a.second.Primer, a.second.Minus) <
           std::tie(b.first, b.second.Primer, b.second.Minus);
  });
  all.erase(std::unique(all.begin(), all.end(),
                        [](const auto& a, const auto& b) {
                          return a.first == b.first && a.second.Primer == b.second.Primer &&
                                 a.second.Minus == b.second.Minus;
                        }),
            all.end());
  m_hits.reserve(all.size());
  for (std::size_t i = 0; i < all.size();) {
    std::size_t j = i;
    while (j < all.size() && all[j].first == all[i].first) m_hits.push_back(all[j++].second);
    m_ranges.emplace(all[i].first,
                     std::make_pair(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j)));
    i = j;
  }
}

void TSeedIndex::Add(std::uint64_t kmer, TSeedHit hit, std::vector<std::pair<std::uint64_t, TSeedHit>>& all) {
  const std::uint64_t slot = Slot(kmer);
  m_filter[slot >> 6] |= std::uint64_t{1} << (slot & 63);
  all.emplace_back(kmer, hit);
}

std::span<const TSeedHit> TSeedIndex::Lookup(std::uint64_t kmer) const {
  const auto found = m_ranges.find(kmer);
  if (found == m_ranges.end()) return {};
  return {m_hits.data() + found->second.first, found->second.second - found->second.first};
}

}  // namespace vardelo
