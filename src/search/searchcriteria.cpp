#include "search/searchcriteria.h"

namespace vardelo {

namespace {

// The pair rows that reuse a primer row's counter must not add it twice.
constexpr bool FirstWithItsCounter(std::size_t row) {
  for (std::size_t i = 0; i < row; ++i) {
    if (kSearchCriteria[i].Counter == kSearchCriteria[row].Counter) return false;
  }
  return kSearchCriteria[row].Counter != nullptr;
}

constexpr std::size_t CountedCriteria() {
  std::size_t n = 0;
  for (std::size_t i = 0; i < kSearchCriteria.size(); ++i) n += FirstWithItsCounter(i) ? 1 : 0;
  return n;
}

// A counter without its row would be missed by the merge, the log and the reports.
static_assert(sizeof(TSearchCounters) == (3 + CountedCriteria()) * sizeof(std::int64_t));

}  // namespace

TSearchCounters& TSearchCounters::operator+=(const TSearchCounters& other) {
  TotalTheoretical += other.TotalTheoretical;
  TotalActual += other.TotalActual;
  Accepted += other.Accepted;
  for (std::size_t i = 0; i < kSearchCriteria.size(); ++i) {
    if (FirstWithItsCounter(i)) this->*kSearchCriteria[i].Counter += other.*kSearchCriteria[i].Counter;
  }
  return *this;
}

}  // namespace vardelo
