#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "search/searchcriteria.h"

namespace vardelo {

// The verdicts a search kept for the advice: per primer phase (upper, lower), by candidate in scan
// order (every length of a start in turn, from the phase's first start), the TCriterion that rejected
// it first, kAccepted or kUnseen.
struct TKeptVerdicts {
  struct TPhase {
    std::vector<TVerdict> Verdicts;
    std::int64_t First = 0;  // the start position of the first verdicts
    bool Dropped = false;    // they outgrew half of MaxBytes and none are kept
  };
  TPhase Phases[2];
  std::size_t MaxBytes = SIZE_MAX;

  // A verdict was kept for every candidate examined.
  bool Complete() const { return !Phases[0].Dropped && !Phases[1].Dropped; }
};

// How a search replays the verdicts another kept, instead of examining every candidate again.
struct TVerdictReplay {
  std::shared_ptr<const TKeptVerdicts> Kept;
  TVerdict Relaxed = kAccepted;       // the filter made wider; kAccepted: none
  TVerdict ExaminedFrom = kAccepted;  // kept verdicts from here on are examined again

  // `kept` came from a search on the same strands and regions whose parameters differ from these
  // only in `relaxed` made wider. Only the candidates that filter rejected first there are examined;
  // the others are rejected again unexamined, counted by the filter that rejected them first there,
  // as a wider filter cannot change which one rejects them first: the lists and the counters are
  // exact. A pair criterion rejects no candidate: every candidate rejected there is rejected again, and
  // the search regions may differ. The candidates passed over show no progress steps.
  static TVerdictReplay Relaxing(std::shared_ptr<const TKeptVerdicts> kept, TCriterion relaxed) {
    const TVerdict verdict = VerdictOf(relaxed) < kPrimerVerdicts ? VerdictOf(relaxed) : kAccepted;
    return {std::move(kept), verdict, kAccepted};
  }
  // `kept` came from a search with the same parameters on the same regions, on strands masked
  // otherwise. A candidate whose bases were unmasked there too is the same candidate: the filters that
  // read only its own bases reject it again unexamined; one the uniqueness tests rejected or passed
  // there is examined again against these strands.
  static TVerdictReplay Remasked(std::shared_ptr<const TKeptVerdicts> kept) {
    return {std::move(kept), kAccepted, kFirstUniqueness};
  }
  // The kept verdicts stand for their candidates: the strands are the same.
  bool SameStrands() const { return ExaminedFrom == kAccepted; }
};

// Percentages are taken in double so that a value that is exactly a whole number stays exact and
// compares equal to a whole-number bound.
inline float Percent(std::int64_t count, std::int64_t divisor) {
  return divisor > 0 ? static_cast<float>(100.0 * static_cast<double>(count) / static_cast<double>(divisor))
                     : 0.0F;
}

}  // namespace vardelo
