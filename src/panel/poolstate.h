#pragma once

#include <atomic>
#include <chrono>
#include <random>
#include <vector>

#include "panel/poolassignment.h"

namespace vardelo {

// The limits every stage of the pool search shares.
struct TPoolLimits {
  int pools = 0;
  int maxPoolSize = 0;  // 0: none
  const std::vector<int>* pins = nullptr;
  std::chrono::steady_clock::time_point deadline;
  const std::atomic<bool>* stop = nullptr;

  bool Pinned(int pair) const { return (*pins)[std::size_t(pair)] != 0; }
  bool OutOfTime() const;
};

// An assignment of pairs to pools 1..pools with what moves need to know: pool sizes and, per pair and
// pool, how many of the pair's `apart` partners are there.
class TPoolState final {
 public:
  TPoolState(const TPoolProblem& problem, int pools, std::vector<int> pool);

  const std::vector<int>& Pools() const { return m_pool; }
  int PoolOf(int pair) const { return m_pool[std::size_t(pair)]; }
  int PoolCount() const { return m_pools; }
  int Size(int pool) const { return m_size[std::size_t(pool)]; }
  int ApartIn(int pair, int pool) const { return m_apartIn[Index(pair, pool)]; }
  // Pairs of `apart` sharing a pool, each counted once.
  int ApartTogether() const { return m_apartTogether; }

  void Move(int pair, int pool);

 private:
  std::size_t Index(int pair, int pool) const {
    return std::size_t(pair) * std::size_t(m_pools + 1) + std::size_t(pool);
  }

  const TPoolProblem& m_problem;
  int m_pools = 0;
  std::vector<int> m_pool;
  std::vector<int> m_size;
  std::vector<int> m_apartIn;
  int m_apartTogether = 0;
};

// A DSatur colouring of `apart` into pools from 1 up, pins kept, no pool beyond the maximum size:
// with limits.pools 0 as few as it can, else into that many, each pair into the emptiest pool it may
// join. Empty when a pair finds no pool.
std::vector<int> ColourBySaturation(const TPoolProblem& problem, const TPoolLimits& limits);

// A tabu search for `limits.pools` pools with no pairs of `apart` together, from `start` (pools beyond
// the count are emptied first). True when one was found; `start` holds the best assignment seen.
bool FitIntoPools(const TPoolProblem& problem, const TPoolLimits& limits, std::mt19937_64& random,
                  std::vector<int>& start);

// Lowers the worst level two pairs of a pool share as far as a colouring can: the pairs at the
// current worst level join `apart`, and FitIntoPools looks for pools that keep them apart too, until
// it finds none. False when the time limit or Stop cut it short.
bool LowerWorstLevel(const TPoolProblem& problem, const TPoolLimits& limits, std::mt19937_64& random,
                     std::vector<int>& pools);

// Moves and swaps that keep `apart` apart, lowering the worst level two pairs of a pool share, then
// its count, then the spread of pool sizes. False when the time limit or Stop cut it short.
bool ImprovePools(const TPoolProblem& problem, const TPoolLimits& limits, std::mt19937_64& random,
                  std::vector<int>& pools);

// Pairs of `apart` that are all apart from one another, at least `size` of them; empty when the
// greedy search finds none.
std::vector<int> FindApartClique(const TPoolProblem& problem, int size);

}  // namespace vardelo
