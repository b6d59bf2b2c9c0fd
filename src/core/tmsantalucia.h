#pragma once

#include <cstdint>
#include <string_view>

#include "core/analysismethods.h"

namespace vardelo {

// Enthalpy and entropy of nearest-neighbour pairs from the SantaLucia 1998 unified table, in tenths
// of kcal/mol and tenths of cal/(K·mol). The table's values have one decimal, so the sums are whole
// numbers and every order of adding them gives the same Tm.
struct TSantaLuciaSums {
  std::int32_t dH = 0;
  std::int32_t dS = 0;
};

// The pair of base codes `a`,`b` (0..3 for A, C, G, T, as kBaseCodes gives them) read 5'->3'.
TSantaLuciaSums SantaLuciaPair(std::uint8_t a, std::uint8_t b);

// What the Tm needs of one primer besides its pair sums. Letters other than upper-case A, C, G, T
// count towards the length only.
struct TSantaLuciaPrimer {
  TSantaLuciaSums pairs;
  int length = 0;
  int gc = 0;              // G and C
  std::uint8_t first = 4;  // base code of the 5' end
  std::uint8_t last = 4;   // base code of the 3' end
  bool selfComplementary = false;
};

// The terms that depend on the reaction only, computed once for many primers.
struct TSantaLuciaTerms {
  double logConcentration = 0;      // R ln(C_T/4), cal/(K·mol)
  double logConcentrationSelf = 0;  // R ln(C_T) for a self-complementary primer
  double entropyPerPair = 0;        // salt entropy per pair, cal/(K·mol); SantaLucia 1998 model
  bool reciprocal = false;          // Owczarzy 2008 model: 1/Tm = 1/Tm(1 M Na+) + correction
  double gcFactor = 0;              // correction = gcFactor·fGC + constant + lengthFactor/(N-1), 1/K
  double constant = 0;
  double lengthFactor = 0;
};
TSantaLuciaTerms SantaLuciaTerms(const TTmConditions& conditions);

// True when the text reads the same as its reverse complement (upper-case A, C, G, T only).
bool IsSelfComplementary(std::string_view seq);

// Tm in °C of a primer from its parts; 0 below 2 bases, never negative.
float TmSantaLuciaFrom(const TSantaLuciaPrimer& primer, const TSantaLuciaTerms& terms);

// Tm in °C of a 5'->3' primer by the SantaLucia 1998 unified parameters under `conditions`, with
// the salt model the conditions name; 0 below 2 bases, never negative.
float TmSantaLucia(std::string_view primer53, const TTmConditions& conditions);

}  // namespace vardelo
