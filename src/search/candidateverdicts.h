#pragma once

#include <cstdint>
#include <iterator>

#include "search/searchcounters.h"

// What the search's candidate loop and its filters share: the verdicts a kept search records per
// candidate, and how percentages are taken. Internal to the search.
namespace vardelo::wizard {

// Percentages are taken in double so that a value that is exactly a whole number stays exact and
// compares equal to a whole-number bound.
inline float Percent(std::int64_t count, std::int64_t divisor) {
  return divisor > 0 ? static_cast<float>(100.0 * static_cast<double>(count) / static_cast<double>(divisor))
                     : 0.0F;
}

// The candidate filters' counters, as verdicts; kAccepted and kUnseen follow them.
constexpr std::int64_t TSearchCounters::*kVerdictCounters[] = {
    &TSearchCounters::LastBaseNotGC,      &TSearchCounters::LastBaseNotAT,
    &TSearchCounters::TmNotInRange,       &TSearchCounters::TailGCNotInRange,
    &TSearchCounters::GCNotInRange,       &TSearchCounters::TailAnnealing,
    &TSearchCounters::Annealing,          &TSearchCounters::AdditionalSites,
    &TSearchCounters::AdditionalTailSites};
constexpr std::uint8_t kAccepted = std::size(kVerdictCounters);
// The uniqueness tests come last and read the whole strands; the filters before read the candidate.
constexpr std::uint8_t kFirstUniqueness = 7;
static_assert(kVerdictCounters[kFirstUniqueness] == &TSearchCounters::AdditionalSites);
constexpr std::uint8_t kUnseen = kAccepted + 1;

inline std::uint8_t Verdict(const TSearchCounters& before, const TSearchCounters& after) {
  std::uint8_t v = 0;
  while (v < kAccepted && before.*kVerdictCounters[v] == after.*kVerdictCounters[v]) ++v;
  return v;
}

}  // namespace vardelo::wizard
