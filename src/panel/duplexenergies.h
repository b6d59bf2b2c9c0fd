#pragma once

#include <array>

#include "core/analysismethods.h"

namespace vardelo {

// A term no duplex may use: a stack of two mismatches, a helix ended next to a pair it could extend to.
inline constexpr float kForbiddenDuplexTerm = 1e9F;

// The longest internal loop of a duplex, in mismatched columns.
inline constexpr int kLongestDuplexLoop = 6;

// Free energies in kcal/mol of the parts an ungapped duplex of two primers is made of, at one
// temperature and reaction, from the nearest-neighbour tables of the core (SantaLucia & Hicks 2004),
// indexed by base codes (0..3 for A, C, G, T; 4 for no base or another letter). The top strand reads
// 5'->3' left to right, the bottom strand 3'->5' under it.
struct TDuplexEnergies {
  // Top 5'-xy-3' over bottom 3'-uv-5': a Watson-Crick stack, or one with a single mismatch next to a
  // pair; kForbiddenDuplexTerm otherwise.
  float stack[5][5][5][5] = {};
  // The same for the closing pair of an internal loop and the loop's mismatch next to it.
  float loopEnd[5][5][5][5] = {};
  // The helix's last pair x·u followed by top base y and bottom base v: the most stable of a
  // terminal mismatch and dangling ends, 0 with none; kForbiddenDuplexTerm where y·v pairs or x·u
  // does not.
  float end[5][5][5][5] = {};
  // Initiation of an internal loop of n mismatched columns (2 <= n <= kLongestDuplexLoop).
  std::array<float, kLongestDuplexLoop + 1> loop{};
  float initiation = 0;
  float terminalAT = 0;  // per helix end with an A·T pair
  float pairSalt = 0;    // the salt correction per Watson-Crick pair after the first
};

// The energies at `celsius` under `conditions` (the SantaLucia method's Na+, Mg2+ and dNTP).
TDuplexEnergies DuplexEnergiesAt(double celsius, const TTmConditions& conditions);

}  // namespace vardelo
