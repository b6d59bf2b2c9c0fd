#include "tile/pairchoice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "batch/pairrank.h"
#include "tile/pooldimers.h"

namespace vardelo {

namespace {

constexpr std::size_t kShortlist = 16;
// However poor the fit, a window scans no more pairs than this: each costs a duplex scan against every
// primer of its pool.
constexpr std::size_t kWidestShortlist = 256;
// Pools past this many primers no longer widen: a widened window scans up to kWidestShortlist pairs
// against every primer, and past a few hundred primers that dominated the walk of a long reference.
constexpr std::size_t kWidenPoolSize = 128;
constexpr std::int64_t kPlaceBin = 10;
// Dimers less stable than this do not form at annealing temperature: such fits are all alike.
constexpr float kHarmlessDG = -3.0F;

float FitKey(float dG) { return dG >= kHarmlessDG ? kHarmlessDG : std::floor(dG * 2) / 2; }

std::int64_t UpperStart(const TPrimerPair& p) { return p.upper.position - 1; }
std::int64_t LowerEnd(const TPrimerPair& p) { return std::int64_t{p.lower.position} - 1 + p.lower.length; }

// Lower is better. A vetoed dimer with the pool outweighs crowding the next window, which may still
// find a pair when its zone widens; a primer a variant or the host rules out outweighs both.
auto ChoiceKey(const TChosenPair& c, float vetoDG) {
  return std::make_tuple(c.Tier == 2, c.PoolDG <= vetoDG, c.Tier == 1, c.PoolDG <= kPoolLimitDG, c.Place,
                         -FitKey(c.PoolDG), c.Penalty);
}

}  // namespace

float PoorFitDG(std::size_t poolSize, float vetoDG) {
  if (poolSize > kWidenPoolSize) return -std::numeric_limits<float>::infinity();
  return std::max(kPoolLimitDG, vetoDG);
}

bool BetterChoice(const TChosenPair& a, const TChosenPair& b, const TChoiceRules& rules) {
  return ChoiceKey(a, rules.VetoDG) < ChoiceKey(b, rules.VetoDG);
}

std::optional<TChosenPair> ChoosePair(const TWindowPairs& found, const TChoiceRules& rules,
                                      const TPoolDimers& pools) {
  std::vector<TChosenPair> candidates;
  candidates.reserve(found.Pairs.size());
  for (const TPrimerPair& pair : found.Pairs) {
    TChosenPair c{pair, 0, WorstDimerDeltaG(pair), 0, 2, 0};
    c.Penalty = PairPenalty(pair, c.WorstSelfDG, found.Params);
    if (rules.Clean(pair.upper.sequence) && rules.Clean(pair.lower.reversed)) {
      const bool room =
          pair.lower.position - 1 - rules.Overlap - rules.NextFloor >= rules.Longest + 10 || rules.Last;
      c.Tier = room ? 0 : 1;
    }
    // The first window wants the leftmost upper primer, the last the rightmost lower one, to within
    // kPlaceBin bases, so that the pool's fit still chooses among near neighbours.
    if (rules.First) c.Place = UpperStart(pair) / kPlaceBin * (rules.Length + 1);
    if (rules.Last) c.Place += (rules.Length - LowerEnd(pair)) / kPlaceBin;
    candidates.push_back(std::move(c));
  }
  if (candidates.empty()) return std::nullopt;
  std::stable_sort(candidates.begin(), candidates.end(), [](const TChosenPair& a, const TChosenPair& b) {
    return std::tie(a.Tier, a.Place, a.Penalty) < std::tie(b.Tier, b.Place, b.Penalty);
  });
  // The end windows order by place first, where one primer may head every pair: look further there.
  const std::size_t step = rules.First || rules.Last ? 4 * kShortlist : kShortlist;
  std::size_t best = 0;
  for (std::size_t scanned = 0; scanned < candidates.size();) {
    for (const std::size_t upto = std::min(candidates.size(), scanned + step); scanned < upto; ++scanned) {
      TChosenPair& c = candidates[scanned];
      c.PoolDG = std::min(pools.WorstWith(rules.Pool, c.Pair.upper.sequence),
                          pools.WorstWith(rules.Pool, c.Pair.lower.reversed));
      if (BetterChoice(c, candidates[best], rules)) best = scanned;
    }
    if (candidates[best].PoolDG > rules.WidenDG || scanned >= std::max(step, kWidestShortlist)) break;
  }
  return std::move(candidates[best]);
}

}  // namespace vardelo
