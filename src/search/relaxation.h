#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "search/searchcounters.h"
#include "search/searchcriteria.h"
#include "settings/searchsnapshot.h"

namespace vardelo {

// One criterion of a search made wider: a field moved one step of its spin box the way that lets
// more through, or an option switched off (From 1, To 0). Values are the panel's.
struct TRelaxation {
  std::string_view Key;  // settings key of the one field or option changed
  double From = 0;
  double To = 0;
  // Only the pair phase reads the change, so the accepted primer lists stay as they were.
  bool PairsOnly = false;
  // The criterion made wider.
  TCriterion Criterion = TCriterion::Repeats;
};

// The relaxations worth trying after a search with `params` (as the user set them) whose three phases
// counted `counters` (upper, lower, pairs): for every enabled criterion that discarded candidates or
// pairs, each of its bounds one step wider and its option off. Repeat masking discards no counted
// candidate; `repeatsMasked` says whether it masked any base. Range fields are bounded by
// `sequenceLength`, the others by the parameter table. In the parameter table's order.
std::vector<TRelaxation> RelaxationsAfter(const TSearchSnapshot& params,
                                          std::span<const TSearchCounters, 3> counters, bool repeatsMasked,
                                          std::int64_t sequenceLength);

// `params` with `relaxation` applied, taken as the search takes a panel value.
TSearchSnapshot Relaxed(TSearchSnapshot params, const TRelaxation& relaxation);

// Expected chance occurrences of a given `tail`-base tail in a random sequence of `length` bases,
// both strands: 2·L / 4^T.
double ExpectedChanceSites(std::int64_t length, int tail);

// Why the 3'-tail uniqueness test discards most candidates: at this sequence length a tail of
// TailLength bases occurs Expected times by chance, and RareLength is the shortest tail length that
// makes chance sites rare (RareExpected < 0.1).
struct TUniquenessHint {
  int TailLength = 0;
  double Expected = 0;
  int RareLength = 0;
  double RareExpected = 0;
};

// The hint's tail length as a change, to be measured like the relaxations.
TRelaxation RareTailRelaxation(const TUniquenessHint& hint);

// The hint in a sentence, for a sequence of `sequenceLength` bases.
std::string UniquenessHintText(const TUniquenessHint& hint, std::int64_t sequenceLength);

// The hint after a search, when its tail uniqueness test discarded most of the candidates that reached
// it and a longer tail would make chance sites rare.
std::optional<TUniquenessHint> UniquenessHintAfter(const TSearchSnapshot& params,
                                                   std::span<const TSearchCounters, 3> counters,
                                                   std::int64_t sequenceLength);

}  // namespace vardelo
