#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "search/primerpair.h"
#include "tile/windowsearch.h"

namespace vardelo {

class TPoolDimers;

// What a window asks of its pair besides the rank.
struct TChoiceRules {
  bool First = false;          // the leftmost upper primer wins, within a few bases
  bool Last = false;           // the rightmost lower primer wins, within a few bases
  std::int64_t Length = 0;     // of the reference
  std::int64_t NextFloor = 0;  // where the next amplicon's upper primer may start at the earliest
  std::int32_t Overlap = 0;    // bases the inserts share at least
  std::int32_t Longest = 0;    // bases of the longest primer
  int Pool = 1;                // the pool the pair goes to, 1-based
  float VetoDG = -8;           // kcal/mol, see kPoolVetoDG
  float WidenDG = -6;          // kcal/mol: a best fit this poor scans further, see PoorFitDG
  // False for a primer sequence a variant or the host rules out.
  std::function<bool(const std::string&)> Clean;
};

struct TChosenPair {
  TPrimerPair Pair;
  float Penalty = 0;
  float WorstSelfDG = 0;
  float PoolDG = 0;  // kcal/mol, the worst extensible dimer with the pool's primers
  // Lower is better: 0 clean and leaving the next window room, 1 clean, 2 neither.
  int Tier = 0;
  std::int64_t Place = 0;  // lower is better: where the first and last windows want their primers
};

// Fit with the pool worse than this (kcal/mol) costs amplicons in the tube; a window whose best pair
// fits this poorly is worth searching wider.
inline constexpr float kPoolLimitDG = -6.0F;

// The fit (kcal/mol) at which a window scans more pairs and searches a wider zone: kPoolLimitDG while the
// pool is small; never once it is large, where each pair scanned costs a pass over hundreds of primers
// and most windows find some poor partner: widening there made long schemes several times slower.
float PoorFitDG(std::size_t poolSize, float vetoDG);

// The pair of `found` that fits best: pairs the rules' Clean accepts first, then pairs without a vetoed
// dimer with the pool, then pairs that leave the next window room, then fit and rank. Pairs are scanned
// against the pool best ranked first, 16 at a time (64 in the end windows) while the best fit is at
// the rules' WidenDG or worse, 256 at most. Nothing when `found` holds no pair.
std::optional<TChosenPair> ChoosePair(const TWindowPairs& found, const TChoiceRules& rules,
                                      const TPoolDimers& pools);

// True when `a` is the better choice of the two under `rules`.
bool BetterChoice(const TChosenPair& a, const TChosenPair& b, const TChoiceRules& rules);

}  // namespace vardelo
