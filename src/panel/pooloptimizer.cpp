#include <algorithm>
#include <array>
#include <tuple>

#include "panel/poolstate.h"

namespace vardelo {

namespace {

constexpr int kLevels = 1001;  // 0.1 kcal/mol steps down to -100 kcal/mol

// What the moves lower, in this order: the worst level two pairs of a pool share, how many pairs of
// pools share it, and the spread of the pool sizes.
struct TPoolScore {
  int worst = 0;
  int count = 0;
  int spread = 0;
  bool operator<(const TPoolScore& other) const {
    return std::tie(worst, count, spread) < std::tie(other.worst, other.count, other.spread);
  }
};

// The pool state with a histogram of the levels pairs in a pool share.
class TScoredPools final {
 public:
  TScoredPools(const TPoolProblem& problem, int pools, const std::vector<int>& start)
      : m_problem(problem), m_state(problem, pools, start), m_histogram(kLevels, 0) {
    for (int a = 0; a < problem.pairCount; ++a) {
      for (int b = a + 1; b < problem.pairCount; ++b) {
        if (m_state.PoolOf(a) == m_state.PoolOf(b)) ++m_histogram[Level(a, b)];
      }
    }
  }

  const TPoolState& State() const { return m_state; }

  void Move(int pair, int pool) {
    const int from = m_state.PoolOf(pair);
    if (from == pool) return;
    for (int other = 0; other < m_problem.pairCount; ++other) {
      if (other == pair) continue;
      const int p = m_state.PoolOf(other);
      if (p == from) --m_histogram[Level(pair, other)];
      if (p == pool) ++m_histogram[Level(pair, other)];
    }
    m_state.Move(pair, pool);
  }

  TPoolScore Score() const {
    TPoolScore score;
    for (int level = kLevels - 1; level > 0; --level) {
      if (m_histogram[std::size_t(level)] > 0) {
        score.worst = level;
        score.count = m_histogram[std::size_t(level)];
        break;
      }
    }
    int smallest = m_problem.pairCount;
    int largest = 0;
    for (int p = 1; p <= m_state.PoolCount(); ++p) {
      smallest = std::min(smallest, m_state.Size(p));
      largest = std::max(largest, m_state.Size(p));
    }
    score.spread = largest - smallest;
    return score;
  }

  // The pairs sharing a pool with a partner at `level`.
  std::vector<int> PairsAtLevel(int level) const {
    std::vector<int> pairs;
    for (int a = 0; a < m_problem.pairCount; ++a) {
      for (int b = 0; b < m_problem.pairCount; ++b) {
        if (b != a && m_state.PoolOf(a) == m_state.PoolOf(b) && Level(a, b) == std::size_t(level)) {
          pairs.push_back(a);
          break;
        }
      }
    }
    return pairs;
  }

 private:
  std::size_t Level(int a, int b) const { return std::min<std::size_t>(m_problem.Level(a, b), kLevels - 1); }

  const TPoolProblem& m_problem;
  TPoolState m_state;
  std::vector<int> m_histogram;
};

// The best improving move of `pair` (or swap, with `swaps`); false when none improves the score.
bool ImprovePair(TScoredPools& pools, const TPoolLimits& limits, int pair, int pairCount, bool swaps) {
  const TPoolState& state = pools.State();
  const int from = state.PoolOf(pair);
  TPoolScore best = pools.Score();
  int bestPool = 0;
  int bestPartner = -1;
  for (int p = 1; p <= limits.pools; ++p) {
    if (p == from || state.ApartIn(pair, p) != 0 ||
        (limits.maxPoolSize > 0 && state.Size(p) >= limits.maxPoolSize))
      continue;
    pools.Move(pair, p);
    if (pools.Score() < best) {
      best = pools.Score();
      bestPool = p;
    }
    pools.Move(pair, from);
  }
  for (int partner = 0; swaps && partner < pairCount; ++partner) {
    const int to = state.PoolOf(partner);
    if (to == from || limits.Pinned(partner)) continue;
    pools.Move(pair, to);
    pools.Move(partner, from);
    if (state.ApartIn(pair, to) == 0 && state.ApartIn(partner, from) == 0 && pools.Score() < best) {
      best = pools.Score();
      bestPool = to;
      bestPartner = partner;
    }
    pools.Move(partner, to);
    pools.Move(pair, from);
  }
  if (bestPool == 0) return false;
  pools.Move(pair, bestPool);
  if (bestPartner >= 0) pools.Move(bestPartner, from);
  return true;
}

}  // namespace

bool LowerWorstLevel(const TPoolProblem& problem, const TPoolLimits& limits, std::mt19937_64& random,
                     std::vector<int>& pools) {
  const int n = problem.pairCount;
  for (;;) {
    if (limits.OutOfTime()) return false;
    const int worst = std::min(TScoredPools(problem, limits.pools, pools).Score().worst, kLevels - 1);
    if (worst == 0) return true;
    TPoolProblem stricter = problem;
    for (int a = 0; a < n; ++a) {
      for (int b = a + 1; b < n; ++b) {
        if (std::min<int>(problem.Level(a, b), kLevels - 1) < worst) continue;
        stricter.apart[std::size_t(a)].push_back(b);
        stricter.apart[std::size_t(b)].push_back(a);
      }
    }
    std::vector<int> attempt = pools;
    if (!FitIntoPools(stricter, limits, random, attempt)) return !limits.OutOfTime();
    pools = attempt;
  }
}

bool ImprovePools(const TPoolProblem& problem, const TPoolLimits& limits, std::mt19937_64& random,
                  std::vector<int>& pools) {
  const int n = problem.pairCount;
  TScoredPools scored(problem, limits.pools, pools);
  TPoolScore bestScore = scored.Score();
  constexpr int kKicks = 8;
  for (int kick = 0; kick <= kKicks; ++kick) {
    for (bool improved = true; improved;) {
      if (limits.OutOfTime()) return false;
      improved = false;
      // The pairs at the worst level first; failing those, pairs of the largest pool for the spread.
      const TPoolScore score = scored.Score();
      const std::vector<int> worst = score.worst > 0 ? scored.PairsAtLevel(score.worst) : std::vector<int>{};
      for (const int pair : worst) {
        if (!limits.Pinned(pair) && ImprovePair(scored, limits, pair, n, true)) {
          improved = true;
          break;
        }
      }
      int largest = 1;
      for (int p = 2; p <= limits.pools; ++p) {
        if (scored.State().Size(p) > scored.State().Size(largest)) largest = p;
      }
      for (int pair = 0; !improved && pair < n; ++pair) {
        if (scored.State().PoolOf(pair) == largest && !limits.Pinned(pair))
          improved = ImprovePair(scored, limits, pair, n, false);
      }
    }
    if (scored.Score() < bestScore || kick == 0) {
      bestScore = scored.Score();
      pools = scored.State().Pools();
    }
    // A few random moves that keep the constraints, then a new descent.
    for (int step = 0; step < std::max(2, n / 20); ++step) {
      const int pair = int(random() % std::uint64_t(std::max(n, 1)));
      const int p = 1 + int(random() % std::uint64_t(limits.pools));
      if (n == 0 || limits.Pinned(pair) || scored.State().ApartIn(pair, p) != 0 ||
          (limits.maxPoolSize > 0 && scored.State().Size(p) >= limits.maxPoolSize))
        continue;
      scored.Move(pair, p);
    }
  }
  return true;
}

}  // namespace vardelo
