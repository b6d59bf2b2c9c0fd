#include <algorithm>
#include <limits>
#include <set>

#include "panel/poolstate.h"

namespace vardelo {

std::vector<int> ColourBySaturation(const TPoolProblem& problem, const TPoolLimits& limits) {
  const int n = problem.pairCount;
  const std::vector<int>& pins = *limits.pins;
  std::vector<int> pool(std::size_t(n), 0);
  std::vector<std::set<int>> neighbourPools(std::size_t(n), std::set<int>{});
  std::vector<int> sizes;
  const auto sizeOf = [&](int p) { return std::size_t(p) < sizes.size() ? sizes[std::size_t(p)] : 0; };
  const auto place = [&](int pair, int p) {
    pool[std::size_t(pair)] = p;
    if (std::size_t(p) >= sizes.size()) sizes.resize(std::size_t(p) + 1, 0);
    ++sizes[std::size_t(p)];
    for (const int other : problem.apart[std::size_t(pair)]) neighbourPools[std::size_t(other)].insert(p);
  };
  for (int pair = 0; pair < n; ++pair) {
    if (pins[std::size_t(pair)] != 0) place(pair, pins[std::size_t(pair)]);
  }
  const auto fits = [&](int pair, int p) {
    return neighbourPools[std::size_t(pair)].count(p) == 0 &&
           (limits.maxPoolSize <= 0 || sizeOf(p) < limits.maxPoolSize);
  };
  const auto constraint = [&](int pair) {
    return std::make_pair(neighbourPools[std::size_t(pair)].size(), problem.apart[std::size_t(pair)].size());
  };
  for (int placed = int(std::count_if(pins.begin(), pins.end(), [](int p) { return p != 0; })); placed < n;
       ++placed) {
    // The most constrained pair first: most pools among its partners, then most partners, then first.
    int next = -1;
    for (int pair = 0; pair < n; ++pair) {
      if (pool[std::size_t(pair)] == 0 && (next < 0 || constraint(pair) > constraint(next))) next = pair;
    }
    int chosen = 0;
    if (limits.pools <= 0) {
      chosen = 1;
      while (!fits(next, chosen)) ++chosen;
    } else {
      for (int p = 1; p <= limits.pools; ++p) {
        if (fits(next, p) && (chosen == 0 || sizeOf(p) < sizeOf(chosen))) chosen = p;
      }
    }
    if (chosen == 0) return {};
    place(next, chosen);
  }
  return pool;
}

bool FitIntoPools(const TPoolProblem& problem, const TPoolLimits& limits, std::mt19937_64& random,
                  std::vector<int>& start) {
  const int n = problem.pairCount;
  const int k = limits.pools;
  const auto hasRoom = [&](const TPoolState& state, int p) {
    return limits.maxPoolSize <= 0 || state.Size(p) < limits.maxPoolSize;
  };
  // Pairs beyond the count start in pool 1 and move at once to the pool with fewest partners.
  std::vector<int> spilled;
  for (int pair = 0; pair < n; ++pair) {
    if (start[std::size_t(pair)] > k || start[std::size_t(pair)] < 1) {
      start[std::size_t(pair)] = 0;
      spilled.push_back(pair);
    }
  }
  TPoolState state(problem, k, start);
  for (const int pair : spilled) {
    int best = 0;
    for (int p = 1; p <= k; ++p) {
      if (hasRoom(state, p) && (best == 0 || state.ApartIn(pair, p) < state.ApartIn(pair, best))) best = p;
    }
    if (best == 0) return false;
    state.Move(pair, best);
  }
  std::vector<int> bestPools = state.Pools();
  int bestConflicts = state.ApartTogether();
  std::vector<long> tabuUntil(std::size_t(n) * std::size_t(k + 1), 0);
  constexpr long kIterations = 50000;
  for (long iteration = 1; iteration <= kIterations && bestConflicts > 0; ++iteration) {
    if (iteration % 256 == 0 && limits.OutOfTime()) break;
    int bestDelta = std::numeric_limits<int>::max();
    std::vector<std::pair<int, int>> moves;
    for (int pair = 0; pair < n; ++pair) {
      const int from = state.PoolOf(pair);
      if (limits.Pinned(pair) || state.ApartIn(pair, from) == 0) continue;
      for (int p = 1; p <= k; ++p) {
        if (p == from || !hasRoom(state, p)) continue;
        const int delta = state.ApartIn(pair, p) - state.ApartIn(pair, from);
        const bool tabu = tabuUntil[std::size_t(pair) * std::size_t(k + 1) + std::size_t(p)] >= iteration;
        if (tabu && state.ApartTogether() + delta >= bestConflicts) continue;
        if (delta < bestDelta) moves.clear();
        if (delta <= bestDelta) {
          bestDelta = delta;
          moves.emplace_back(pair, p);
        }
      }
    }
    if (moves.empty()) break;
    const auto [pair, p] = moves[std::size_t(random() % moves.size())];
    const int tenure = int(random() % 10) + state.ApartTogether() * 6 / 10;
    tabuUntil[std::size_t(pair) * std::size_t(k + 1) + std::size_t(state.PoolOf(pair))] = iteration + tenure;
    state.Move(pair, p);
    if (state.ApartTogether() < bestConflicts) {
      bestConflicts = state.ApartTogether();
      bestPools = state.Pools();
    }
  }
  start = bestPools;
  return bestConflicts == 0;
}

std::vector<int> FindApartClique(const TPoolProblem& problem, int size) {
  const int n = problem.pairCount;
  std::vector<char> adjacent(std::size_t(n) * std::size_t(n), 0);
  for (int a = 0; a < n; ++a) {
    for (const int b : problem.apart[std::size_t(a)])
      adjacent[std::size_t(a) * std::size_t(n) + std::size_t(b)] = 1;
  }
  const auto linked = [&](int a, int b) {
    return adjacent[std::size_t(a) * std::size_t(n) + std::size_t(b)] != 0;
  };
  std::vector<int> best;
  for (int seed = 0; seed < n; ++seed) {
    if (int(problem.apart[std::size_t(seed)].size()) + 1 < size) continue;
    std::vector<int> clique{seed};
    std::vector<int> candidates = problem.apart[std::size_t(seed)];
    while (!candidates.empty()) {
      // The candidate linked to most of the others keeps the most room to grow.
      int chosen = candidates.front();
      int mostLinks = -1;
      for (const int c : candidates) {
        const int links =
            int(std::count_if(candidates.begin(), candidates.end(), [&](int d) { return linked(c, d); }));
        if (links > mostLinks) {
          mostLinks = links;
          chosen = c;
        }
      }
      clique.push_back(chosen);
      candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                      [&](int d) { return d == chosen || !linked(chosen, d); }),
                       candidates.end());
    }
    if (clique.size() > best.size()) best = clique;
  }
  if (int(best.size()) < size) return {};
  std::sort(best.begin(), best.end());
  return best;
}

}  // namespace vardelo
