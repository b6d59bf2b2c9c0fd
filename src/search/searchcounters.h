#pragma once

#include <cstdint>

namespace vardelo {

enum class TSearchPhase : std::uint8_t { Upper, Lower, Pairs };

// What one phase counted; every phase starts from zeros. The primer phases fill the first group, the
// pair phase reuses TotalActual (upper count x lower count), the two annealing counters and Accepted.
struct TSearchCounters {
  std::int64_t TotalTheoretical = 0;
  std::int64_t TotalActual = 0;
  std::int64_t LastBaseNotGC = 0;
  std::int64_t LastBaseNotAT = 0;
  std::int64_t TmNotInRange = 0;
  std::int64_t TailGCNotInRange = 0;
  std::int64_t GCNotInRange = 0;
  std::int64_t TailAnnealing = 0;
  std::int64_t Annealing = 0;
  std::int64_t AdditionalSites = 0;
  std::int64_t AdditionalTailSites = 0;
  std::int64_t ProductShorter = 0;
  std::int64_t ProductLonger = 0;
  std::int64_t TmDifference = 0;
  std::int64_t GCDifference = 0;
  std::int64_t LengthDifference = 0;
  std::int64_t Unspecific = 0;
  std::int64_t Accepted = 0;

  bool operator==(const TSearchCounters&) const = default;
  // Adds every counter of `other`: the totals, Accepted and each criterion's (searchcriteria.h).
  TSearchCounters& operator+=(const TSearchCounters& other);
};

}  // namespace vardelo
