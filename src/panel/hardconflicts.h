#pragma once

#include <string>
#include <vector>

#include "panel/primerset.h"

namespace vardelo {

// Two pairs that must never share a pool, and why.
struct THardConflict {
  int pairA = 0;  // indices into the set's pairs, pairA < pairB
  int pairB = 0;
  std::string reason;
};

// Pairs whose amplicons overlap on the same record. (The extra products of an in-silico PCR of a
// pool are the other kind of hard conflict; they join this list where a genome is given.)
std::vector<THardConflict> OverlappingAmplicons(const TPrimerSet& set);

}  // namespace vardelo
