#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/analysismethods.h"
#include "core/mismatchtables.h"

namespace vardelo {

// The nearest-neighbour sums of an ungapped duplex, mismatches and ends included, at 1 M Na+.
struct TDuplexEnergy {
  double dH = 0;  // kcal/mol
  double dS = 0;  // cal/(K·mol), without the salt correction
  int pairs = 0;  // Watson-Crick pairs from the first to the last of them; 0: no duplex at all
  int gc = 0;     // G·C pairs among them
};

// SantaLucia & Hicks (2004), Annu Rev Biophys Biomol Struct 33:415, Table 1: duplex initiation and
// the penalty of each helix end closed by an A·T pair; cal/mol and cal/(K·mol).
inline constexpr TNNEntry kDuplexInitiation{200, -5.7};
inline constexpr TNNEntry kDuplexTerminalAT{2200, 6.9};

// The terms that may count beyond the helix's last pair p·q (base codes, p on the top strand), read
// with the pair on the left: `top` the next top base, `bottom` the next bottom base (4 where the
// strand has none or the letter is unknown). One dangling base, or where both strands go on, the
// terminal mismatch or both dangling bases; as in primer3's thal, never a term that raises enthalpy or
// entropy. Empty when none may count.
std::vector<TNNEntry> DuplexEndTerms(std::uint8_t p, std::uint8_t q, std::uint8_t top, std::uint8_t bottom);

// The duplex of the top strand `top53` (5'->3') with the bottom strand `bottom35` (3'->5') laid
// under it without gaps, `bottom35[j]` facing `top53[offset + j]`. The helix runs from the first to
// the last Watson-Crick pair; between them a single mismatch counts by its mismatch stacks, two or
// more in a row as an internal loop; beyond each end of the helix the bases next to it count as a
// terminal mismatch or dangling ends where they stabilise it (at the 5' end of `top53` judged by the
// Tm under `conditions`, their DNA concentration). Only upper-case A, C, G, T pair; any other letter
// is a mismatch, inside the helix the least stable one it could be, beyond it no base.
TDuplexEnergy DuplexEnergy(std::string_view top53, std::string_view bottom35, int offset = 0,
                           const TTmConditions& conditions = {});

// Tm in °C of the duplex under `conditions` (both strands at DNAConc, the salt model the conditions
// name); 0 without a duplex, never negative.
float DuplexTm(const TDuplexEnergy& energy, const TTmConditions& conditions);

// Free energy in kcal/mol of the duplex at `celsius` under the conditions' salts; 0 without a duplex.
float DuplexDeltaG(const TDuplexEnergy& energy, const TTmConditions& conditions, double celsius = 37.0);

}  // namespace vardelo
