#pragma once

#include "core/analysismethods.h"

namespace vardelo {

// A term no duplex may use: two mismatches in a row, a helix ended next to a pair it could extend to.
inline constexpr float kForbiddenDuplexTerm = 1e9F;

// Free energies in kcal/mol of the parts an ungapped duplex of two primers is made of, at one
// temperature and reaction, indexed by base codes (0..3 for A, C, G, T; 4 for no base or another
// letter). The top strand reads 5'->3' left to right, the bottom strand 3'->5' under it.
struct TDuplexEnergies {
  // Top 5'-xy-3' over bottom 3'-uv-5': a Watson-Crick stack, or one with a single mismatch next to a
  // pair; kForbiddenDuplexTerm otherwise (and wherever a code is 4). The salt correction of its
  // phosphates included.
  float stack[5][5][5][5] = {};
  // The helix's last pair x·u followed by top base y and bottom base v: a terminal mismatch, a dangling
  // end (one of y, v is 4), nothing (both 4); kForbiddenDuplexTerm where y·v pairs or x·u does not.
  float end[5][5][5][5] = {};
  float initiation = 0;
  float terminalAT = 0;  // per helix end with an A·T pair
};

// The energies at `celsius` under `conditions` (the SantaLucia method's Na+, Mg2+ and dNTP).
TDuplexEnergies DuplexEnergiesAt(double celsius, const TTmConditions& conditions);

}  // namespace vardelo
