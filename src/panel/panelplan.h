#pragma once

#include <array>
#include <string>
#include <vector>

#include "panel/crossdimermatrix.h"
#include "panel/hardconflicts.h"
#include "panel/poolassignment.h"
#include "panel/primerset.h"

namespace vardelo {

// Cells at or below these are dimer conflicts, kcal/mol.
struct TDimerThresholds {
  float extensible = -6.0F;
  float any = -10.0F;
};

// Every primer of a set in one list, set order, with the pair it belongs to.
struct TPanelPrimers {
  std::vector<std::string> names;
  std::vector<std::string> sequences;
  std::vector<int> pairOf;
};
TPanelPrimers ListPrimers(const TPrimerSet& set);

// The pool problem of a set: `hard` pairs apart, and with `dimersApart` also the pairs that hold a
// dimer conflict between them; the levels come from the extensible cells.
TPoolProblem BuildPoolProblem(const TPrimerSet& set, const TPanelPrimers& primers,
                              const TCrossDimerMatrix& matrix, const std::vector<THardConflict>& hard,
                              const TDimerThresholds& thresholds, bool dimersApart);

// Pools for the pairs of `set` from its matrix, written into each pair's pool with the pools numbered
// 1..count: with options.pools 0 the fewest in which no hard or dimer conflict meets, otherwise that
// many with the hard conflicts apart and the dimers minimised (see AssignPools). The set is left as
// it was when the result holds an error.
TPoolResult AssignSetPools(TPrimerSet& set, const TPanelPrimers& primers, const TCrossDimerMatrix& matrix,
                           const std::vector<THardConflict>& hard, const TDimerThresholds& thresholds,
                           const TPoolOptions& options);

// One cell of the matrix by its two primers (indices into TPanelPrimers).
struct TCellRef {
  int primerA = 0;
  int primerB = 0;
  TDimerCell cell;
};

// The upper limits of the ΔG bands the reports count cells in, kcal/mol; the last band is open.
inline constexpr std::array<float, 6> kDeltaGBands = {-12, -10, -8, -6, -4, -2};
using TBandCounts = std::array<int, kDeltaGBands.size() + 1>;

struct TPoolSummary {
  int pool = 0;
  std::vector<int> pairs;
  TCellRef worstExtensible;  // of the cells between primers of the pool, self-dimers included
  TCellRef worstAny;
};

// What the reports say about the pools of a set.
struct TPanelSummary {
  std::vector<TPoolSummary> pools;
  std::vector<TCellRef> conflicts;          // in-pool cells beyond a threshold, worst first
  std::vector<THardConflict> hardTogether;  // hard conflicts that share a pool
  TBandCounts extensibleBands{};            // in-pool cells per band
  TBandCounts anyBands{};
};
TPanelSummary SummarisePools(const TPrimerSet& set, const TPanelPrimers& primers,
                             const TCrossDimerMatrix& matrix, const std::vector<THardConflict>& hard,
                             const TDimerThresholds& thresholds);

}  // namespace vardelo
