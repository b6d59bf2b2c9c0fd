#pragma once

#include <array>

namespace vardelo {

// One nearest-neighbour parameter: enthalpy in cal/mol, entropy in cal/(K·mol), at 1 M Na+.
struct TNNEntry {
  double dH = 0;
  double dS = 0;
};

// Indexed by base codes 0..3 (A, C, G, T). A four-way table holds the stack of the top strand
// 5'-ab-3' over the bottom strand 3'-cd-5' as [a][b][c][d]; entries that the table does not define
// (for example two Watson-Crick pairs in the mismatch table) are zero.
using TNNTable4 = std::array<std::array<std::array<std::array<TNNEntry, 4>, 4>, 4>, 4>;
using TNNTable3 = std::array<std::array<std::array<TNNEntry, 4>, 4>, 4>;

// A single mismatch next to a Watson-Crick pair, either side.
const TNNTable4& MismatchStacks();
// A mismatch beyond the last Watson-Crick pair at an end of the duplex.
const TNNTable4& TerminalMismatches();
// The first mismatch of an internal loop of two or more mismatches, next to its closing pair.
const TNNTable4& LoopMismatches();
// A top-strand base dangling 3' of the pair top·bottom: [top][dangling][bottom].
const TNNTable3& Dangles3();
// A bottom-strand base dangling 5' of the pair top·bottom: [top][bottom][dangling].
const TNNTable3& Dangles5();
// The initiation of an internal loop of `unpaired` bases on both strands together (30 and more
// read as 30).
TNNEntry InteriorLoop(int unpaired);

}  // namespace vardelo
