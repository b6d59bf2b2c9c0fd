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

// A candidate's verdict: the index of the counter of the first filter that rejected it, then
// kAccepted; kUnseen for a candidate the search did not examine.
enum : std::uint8_t {
  kLastBaseNotGC,
  kLastBaseNotAT,
  kTmNotInRange,
  kTailGCNotInRange,
  kGCNotInRange,
  kTailAnnealing,
  kAnnealing,
  kAdditionalSites,
  kAdditionalTailSites,
  kAccepted,
  kUnseen
};
// The candidate filters' counters, by verdict.
constexpr std::int64_t TSearchCounters::*kVerdictCounters[] = {
    &TSearchCounters::LastBaseNotGC,      &TSearchCounters::LastBaseNotAT,
    &TSearchCounters::TmNotInRange,       &TSearchCounters::TailGCNotInRange,
    &TSearchCounters::GCNotInRange,       &TSearchCounters::TailAnnealing,
    &TSearchCounters::Annealing,          &TSearchCounters::AdditionalSites,
    &TSearchCounters::AdditionalTailSites};
static_assert(std::size(kVerdictCounters) == kAccepted);
static_assert(kVerdictCounters[kTmNotInRange] == &TSearchCounters::TmNotInRange &&
              kVerdictCounters[kAnnealing] == &TSearchCounters::Annealing &&
              kVerdictCounters[kAdditionalTailSites] == &TSearchCounters::AdditionalTailSites);
// The uniqueness tests come last and read the whole strands; the filters before read the candidate.
constexpr std::uint8_t kFirstUniqueness = kAdditionalSites;

}  // namespace vardelo::wizard
