#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace vardelo {

// Pool assignment sees pairs only: which must be apart, and how badly two pairs dimerise.
struct TPoolProblem {
  int pairCount = 0;
  std::vector<std::vector<int>> apart;  // per pair, the pairs it must never share a pool with
  // The worst extensible dG between two pairs as a level of 0.1 kcal/mol below 0 (0 for none),
  // pairCount x pairCount; pairs sharing a pool add their level to the objective.
  std::vector<std::uint16_t> level;
  std::vector<std::string> names;  // of the pairs, for messages

  std::uint16_t Level(int a, int b) const {
    return level[std::size_t(a) * std::size_t(pairCount) + std::size_t(b)];
  }
};

struct TPoolOptions {
  int pools = 0;          // 0: the fewest that keep every pair of `apart` apart
  int maxPoolSize = 0;    // pairs per pool; 0 for no limit
  std::vector<int> pins;  // per pair: its pool (1-based) or 0
  std::uint64_t seed = 1;
  double timeLimit = 60;  // seconds
  const std::atomic<bool>* stop = nullptr;
};

struct TPoolResult {
  std::vector<int> pool;  // per pair, 1-based; empty when `error` says why none was found
  int poolCount = 0;
  bool interrupted = false;  // the time limit or Stop ended the search early
  std::string error;
};

// With options.pools 0, the fewest pools in which no two pairs of `apart` meet: a DSatur colouring,
// then a search for one pool fewer while one is found. With a number, pairs of `apart` are kept apart
// and the pools are improved by moves and swaps: first the worst level shared by two pairs of a pool,
// then the number of such pairs at that level, then the spread of pool sizes. Pins and the maximum
// pool size hold throughout. The same problem, options and seed give the same pools unless the time
// limit or Stop ends the search.
TPoolResult AssignPools(const TPoolProblem& problem, const TPoolOptions& options);

}  // namespace vardelo
