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
    : m_seedLength(rules.SeedLength) {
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
      all.emplace_back(Encode(variant), TSeedHit{p, false});
      all.emplace_back(EncodeReverseComplement(variant), TSeedHit{p, true});
    };
    take(seed);
    Substitutions(seed, 0, rules.SeedMismatches, mayChange, take);
  }
  // About 16 bits a seed, 3 of them set: under 1% of other k-mers pass, and 2,000 primers take
  // 256 KB, which the processor's cache holds.
  int words = 6;
  while (words < 26 && (std::size_t{1} << words) * 5 < all.size()) ++words;
  m_shift = 64 - words;
  m_filter.assign(std::size_t{1} << words, 0);
  for (const auto& entry : all) {
    const std::uint64_t hash = Hash(entry.first);
    m_filter[hash >> m_shift] |= FilterMask(hash);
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
  int slotBits = 4;
  while ((std::size_t{1} << slotBits) < 2 * all.size()) ++slotBits;
  m_slotShift = 64 - slotBits;
  m_slots.assign(std::size_t{1} << slotBits, TSlot{});
  const std::size_t slotMask = m_slots.size() - 1;
  for (std::size_t i = 0; i < all.size();) {
    std::size_t j = i;
    while (j < all.size() && all[j].first == all[i].first) m_hits.push_back(all[j++].second);
    std::size_t slot = Hash(all[i].first) >> m_slotShift;
    while (m_slots[slot].End != 0) slot = (slot + 1) & slotMask;
    m_slots[slot] = {all[i].first, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j)};
    i = j;
  }
}

std::span<const TSeedHit> TSeedIndex::Lookup(std::uint64_t kmer) const {
  const std::size_t slotMask = m_slots.size() - 1;
  for (std::size_t slot = Hash(kmer) >> m_slotShift;; slot = (slot + 1) & slotMask) {
    const TSlot& entry = m_slots[slot];
    if (entry.End == 0) return {};
    if (entry.Key == kmer) return {m_hits.data() + entry.Begin, entry.End - entry.Begin};
  }
}

}  // namespace vardelo
