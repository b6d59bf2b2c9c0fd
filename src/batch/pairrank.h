#pragma once

#include <cstdint>
#include <vector>

#include "search/primerpair.h"
#include "settings/searchsnapshot.h"

namespace vardelo {

class TPrimerPairList;
struct TBatchTarget;

// A pair as a batch reports it: with its worst dimer and its penalty.
struct TRankedPair {
  TPrimerPair Pair;
  float WorstDimerDG = 0;  // kcal/mol, the most stable of the two self-dimers and the cross-dimer
  float Penalty = 0;
};

// The rank of a pair, lower is better, every term in °C or what a user weighs like one:
//   |Tm upper - Tm lower|                     a pair anneals best when both primers melt alike
// + 0.5 x (|Tm upper - mid| + |Tm lower - mid|) mid = the middle of the Tm window: safe from both ends
// + 0.1 x |GC upper - GC lower|               10 points of G+C difference weigh like 1 °C
// + max(0, -3 - worst dimer dG)               a dimer above -3 kcal/mol does not form at annealing
//                                             temperature; each kcal/mol more stable weighs like 1 °C
float PairPenalty(const TPrimerPair& pair, float worstDimerDG, const TSearchSnapshot& params);

// The most negative quick dimer free energy (kcal/mol) of upper with upper, lower with lower and upper
// with lower; 100 when none forms.
float WorstDimerDeltaG(const TPrimerPair& pair);

// The best `count` pairs of `pairs` by PairPenalty, ties in the search's order. Pairs whose upper primer
// reaches into `target`'s region are left out.
std::vector<TRankedPair> RankPairs(const TPrimerPairList& pairs, const TSearchSnapshot& params,
                                   std::int32_t count, const TBatchTarget& target);

}  // namespace vardelo
