#include "panel/poolassignment.h"

#include <algorithm>
#include <random>

#include "panel/poolstate.h"

namespace vardelo {

namespace {

// "A, B and C", at most a dozen names.
std::string NameList(const TPoolProblem& problem, const std::vector<int>& pairs) {
  constexpr std::size_t kShown = 12;
  std::string text;
  const std::size_t shown = std::min(pairs.size(), kShown);
  for (std::size_t k = 0; k < shown; ++k) {
    if (k > 0) text += k + 1 == pairs.size() ? " and " : ", ";
    text += problem.names[std::size_t(pairs[k])];
  }
  if (pairs.size() > shown) text += " and " + std::to_string(pairs.size() - shown) + " more";
  return text;
}

std::string Plural(int count, const std::string& word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// Why no assignment can exist, from the pins and sizes alone; empty when these allow one.
std::string CheckLimits(const TPoolProblem& problem, const TPoolOptions& options,
                        const std::vector<int>& pins) {
  const int n = problem.pairCount;
  std::vector<std::vector<int>> pinned;
  for (int pair = 0; pair < n; ++pair) {
    const int pool = pins[std::size_t(pair)];
    if (pool == 0) continue;
    if (pool < 0 || (options.pools > 0 && pool > options.pools))
      return "pair " + problem.names[std::size_t(pair)] + " is pinned to pool " + std::to_string(pool) +
             ", beyond the " + Plural(options.pools, "pool");
    if (std::size_t(pool) >= pinned.size()) pinned.resize(std::size_t(pool) + 1);
    pinned[std::size_t(pool)].push_back(pair);
    for (const int other : problem.apart[std::size_t(pair)]) {
      if (other < pair && pins[std::size_t(other)] == pool)
        return "pairs " + NameList(problem, {other, pair}) + " are pinned to pool " + std::to_string(pool) +
               " but must not share a pool";
    }
  }
  for (std::size_t pool = 1; pool < pinned.size() && options.maxPoolSize > 0; ++pool) {
    if (int(pinned[pool].size()) > options.maxPoolSize)
      return "pairs " + NameList(problem, pinned[pool]) + " are pinned to pool " + std::to_string(pool) +
             ", more than the maximum pool size of " + std::to_string(options.maxPoolSize);
  }
  if (options.pools > 0 && options.maxPoolSize > 0 && n > options.pools * options.maxPoolSize) {
    std::vector<int> all(static_cast<std::size_t>(n), 0);
    for (int pair = 0; pair < n; ++pair) all[std::size_t(pair)] = pair;
    return "the " + Plural(n, "pair") + " " + NameList(problem, all) + " do not fit into " +
           Plural(options.pools, "pool") + " of at most " + Plural(options.maxPoolSize, "pair");
  }
  return {};
}

// Why `pools` pools cannot keep the pairs of `apart` apart, naming the pairs.
std::string NoRoomFor(const TPoolProblem& problem, int pools, const std::vector<int>& best) {
  const std::vector<int> clique = FindApartClique(problem, pools + 1);
  if (!clique.empty())
    return "pairs " + NameList(problem, clique) + " must not share a pool with one another, so " +
           Plural(pools, "pool") + " cannot hold them";
  for (int pair = 0; pair < problem.pairCount && !best.empty(); ++pair) {
    for (const int other : problem.apart[std::size_t(pair)]) {
      if (best[std::size_t(other)] == best[std::size_t(pair)])
        return "no way was found to keep apart all the pairs that must be apart in " + Plural(pools, "pool") +
               "; pairs " + NameList(problem, {pair, other}) + " still share one";
    }
  }
  return "no way was found to place the pairs in " + Plural(pools, "pool");
}

int HighestPool(const std::vector<int>& pools) {
  return pools.empty() ? 0 : *std::max_element(pools.begin(), pools.end());
}

}  // namespace

TPoolResult AssignPools(const TPoolProblem& problem, const TPoolOptions& options) {
  TPoolResult result;
  std::vector<int> pins = options.pins;
  pins.resize(std::size_t(problem.pairCount), 0);
  result.error = CheckLimits(problem, options, pins);
  if (!result.error.empty() || problem.pairCount == 0) return result;

  TPoolLimits limits;
  limits.pools = options.pools;
  limits.maxPoolSize = options.maxPoolSize;
  limits.pins = &pins;
  limits.stop = options.stop;
  limits.deadline =
      std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<double>(std::max(options.timeLimit, 0.0)));
  std::mt19937_64 random(options.seed);

  std::vector<int> pools = ColourBySaturation(problem, limits);
  if (options.pools > 0) {
    if (pools.empty()) {
      TPoolLimits free = limits;
      free.pools = 0;
      pools = ColourBySaturation(problem, free);
      if (!FitIntoPools(problem, limits, random, pools)) {
        result.error = NoRoomFor(problem, options.pools, pools);
        result.interrupted = limits.OutOfTime();
        return result;
      }
    }
  } else {
    // One pool fewer while the search finds a way, never below what the pins or a clique need.
    const int floor = std::max({HighestPool(pins), 1, int(FindApartClique(problem, 1).size())});
    while (HighestPool(pools) > floor && !limits.OutOfTime()) {
      std::vector<int> fewer = pools;
      limits.pools = HighestPool(pools) - 1;
      if (!FitIntoPools(problem, limits, random, fewer)) break;
      pools = fewer;
    }
  }
  limits.pools = HighestPool(pools);
  result.interrupted = !LowerWorstLevel(problem, limits, random, pools) ||
                       !ImprovePools(problem, limits, random, pools) || limits.OutOfTime();
  result.pool = pools;
  result.poolCount = limits.pools;
  return result;
}

}  // namespace vardelo
