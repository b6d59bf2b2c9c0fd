#include "batch/pairrank.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "batch/batchtarget.h"
#include "core/dimers.h"
#include "search/primerpairlist.h"

namespace vardelo {

namespace {

// No dimer is more stable than this; QuickDimerDeltaG stops early only below its limit.
constexpr float kNoLimit = -1.0e9F;
constexpr float kHarmlessDimerDG = -3.0F;

float DimerDG(const std::string& primer53, const std::string& partner53) {
  return QuickDimerDeltaG(primer53, std::string(partner53.rbegin(), partner53.rend()), kNoLimit);
}

// Everything but the dimer term, which is never negative: a lower bound of the penalty.
float BasePenalty(const TPrimerPair& pair, const TSearchSnapshot& params) {
  const float mid = 0.5F * static_cast<float>(params.PrimerLowestTm + params.PrimerHighestTm);
  return std::fabs(pair.upper.tm - pair.lower.tm) +
         0.5F * (std::fabs(pair.upper.tm - mid) + std::fabs(pair.lower.tm - mid)) +
         0.1F * std::fabs(pair.upper.gc - pair.lower.gc);
}

}  // namespace

float WorstDimerDeltaG(const TPrimerPair& pair) {
  const std::string& upper = pair.upper.sequence;
  const std::string& lower = pair.lower.reversed;
  return std::min({DimerDG(upper, upper), DimerDG(lower, lower), DimerDG(upper, lower)});
}

float PairPenalty(const TPrimerPair& pair, float worstDimerDG, const TSearchSnapshot& params) {
  return BasePenalty(pair, params) + std::max(0.0F, kHarmlessDimerDG - worstDimerDG);
}

std::vector<TRankedPair> RankPairs(const TPrimerPairList& pairs, const TSearchSnapshot& params,
                                   std::int32_t count, const TBatchTarget& target) {
  struct TCandidate {
    float base;
    std::int64_t index;
  };
  std::vector<TCandidate> candidates;
  for (std::int64_t i = 0; i < pairs.Count(); ++i) {
    const TPrimerPair* pair = pairs.Pair(i);
    if (pair == nullptr) continue;
    if (target.HasRegion() && (pair->upper.position + pair->upper.length - 1 >= target.RegionStart ||
                               pair->lower.position <= target.RegionStop)) {
      continue;
    }
    candidates.push_back({BasePenalty(*pair, params), i});
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const TCandidate& a, const TCandidate& b) { return a.base < b.base; });
  // The dimer term only adds: once a pair's lower bound passes the count-th best penalty so far, no
  // later pair can enter.
  std::vector<TRankedPair> best;
  const auto wanted = static_cast<std::size_t>(std::max(count, 0));
  const auto better = [](const TRankedPair& a, const TRankedPair& b) {
    return a.Penalty < b.Penalty || (a.Penalty == b.Penalty && a.Pair.serial < b.Pair.serial);
  };
  for (const TCandidate& candidate : candidates) {
    if (wanted == 0 || (best.size() == wanted && candidate.base > best.back().Penalty)) break;
    TRankedPair ranked{*pairs.Pair(candidate.index), 0, 0};
    ranked.WorstDimerDG = WorstDimerDeltaG(ranked.Pair);
    ranked.Penalty = PairPenalty(ranked.Pair, ranked.WorstDimerDG, params);
    best.insert(std::upper_bound(best.begin(), best.end(), ranked, better), ranked);
    if (best.size() > wanted) best.pop_back();
  }
  return best;
}

}  // namespace vardelo
