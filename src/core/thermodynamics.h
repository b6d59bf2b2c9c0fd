#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/analysismethods.h"

namespace vardelo {

// Nearest-neighbour parameters of one dinucleotide read 5'->3'.
struct TNearestNeighbour {
  float dH = 0;  // kcal/mol
  float dS = 0;  // cal/(K·mol)
};

inline constexpr float kInitiationEntropy = -10.8F;  // cal/(K·mol)
inline constexpr float kLoopEntropy = -0.4F;         // cal/(K·mol)
inline constexpr double kGasConstant = 1.987;        // cal/(K·mol)

// 0..3 for upper-case A, C, G, T, the letters the table knows; 4 for any other byte.
inline constexpr std::array<std::uint8_t, 256> kBaseCodes = [] {
  std::array<std::uint8_t, 256> codes{};
  for (auto& code : codes) code = 4;
  codes['A'] = 0;
  codes['C'] = 1;
  codes['G'] = 2;
  codes['T'] = 3;
  return codes;
}();

// The concentration terms of the nearest-neighbour Tm, the same for every primer of a search.
struct TTmNNTerms {
  double logConcentration = 0;  // R ln(DNAConc / 4e9), cal/(K·mol)
  double saltCorrection = 0;    // 16.6 log10(NaConc / 1000), °C
};
TTmNNTerms TmNNTerms(int naConc, int dnaConc);

// The nearest-neighbour Tm in °C from single-precision enthalpy and entropy sums, as TmNN finishes
// it; never negative.
float TmNNFromSums(float dH, float dS, const TTmNNTerms& terms);

// Looks up the pair `a`,`b`; false for any pair other than two upper-case A/C/G/T letters.
bool LookupNearestNeighbour(char a, char b, TNearestNeighbour& out);

// Wallace rule 2·AT + 4·GC in °C over the whole text; -1 for an empty text.
float TmBasic(std::string_view seq);

// Salt-adjusted Tm in °C with naConc in mM: -1 for an empty text, 0 below 8 bases.
float TmSalt(std::string_view seq, int naConc);

// Nearest-neighbour Tm in °C (naConc mM, dnaConc nM); 0 for an empty text, never negative.
float TmNN(std::string_view seq, int naConc, int dnaConc);

// Tm in °C of a 5'->3' primer by `method`: TmBasic, TmSalt, TmNN or TmSantaLucia; 0 for an empty
// primer or a method outside the list.
float PrimerTmBy(TTmMethod method, std::string_view primer53, const TTmConditions& conditions);
// The same with the default Mg2+, dNTP and salt model of TTmConditions.
float PrimerTmBy(TTmMethod method, std::string_view primer53, int naConc, int dnaConc);

// Tm of a PCR product in °C (naConc mM); 0 for an empty text.
float ProductTm(std::string_view seq, int naConc);

// Optimal annealing temperature in °C from the two primer Tms and the product Tm.
float AnnealingTm(float upperTm, float lowerTm, float productTm);

// Free energy in kcal/mol of a duplex stretch at 25 °C, initiation included (+3.2184 below 2 bases).
float DeltaG25(std::string_view seq);

// Free energy in kcal/mol of the 3'-terminal n bases at t °C, without initiation; 0 when n < 2.
float TailDeltaG(std::string_view seq, int n, int t);

}  // namespace vardelo
