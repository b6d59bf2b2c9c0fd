#include "panel/poolstate.h"

namespace vardelo {

bool TPoolLimits::OutOfTime() const {
  return (stop != nullptr && stop->load(std::memory_order_relaxed)) ||
         std::chrono::steady_clock::now() >= deadline;
}

TPoolState::TPoolState(const TPoolProblem& problem, int pools, std::vector<int> pool)
    : m_problem(problem), m_pools(pools), m_pool(std::move(pool)) {
  m_size.assign(std::size_t(pools + 1), 0);
  m_apartIn.assign(std::size_t(problem.pairCount) * std::size_t(pools + 1), 0);
  for (int pair = 0; pair < problem.pairCount; ++pair) {
    ++m_size[std::size_t(PoolOf(pair))];
    for (const int other : problem.apart[std::size_t(pair)]) {
      ++m_apartIn[Index(pair, PoolOf(other))];
      if (other > pair && PoolOf(other) == PoolOf(pair)) ++m_apartTogether;
    }
  }
}

void TPoolState::Move(int pair, int pool) {
  const int from = PoolOf(pair);
  if (from == pool) return;
  m_apartTogether += ApartIn(pair, pool) - ApartIn(pair, from);
  for (const int other : m_problem.apart[std::size_t(pair)]) {
    --m_apartIn[Index(other, from)];
    ++m_apartIn[Index(other, pool)];
  }
  --m_size[std::size_t(from)];
  ++m_size[std::size_t(pool)];
  m_pool[std::size_t(pair)] = pool;
}

}  // namespace vardelo
