/*
 * Melting temperatures and free energies of short DNA stretches. It covers a Wallace count, a
 * salt-adjusted GC formula, a nearest-neighbour Tm from the Breslauer table, a product Tm, an
 * annealing temperature, and free energies at 25 °C and at the 3' tail. PrimerTmBy dispatches to
 * one of four Tm methods and hands the SantaLucia one to tmsantalucia. Pair lookups go through
 * kBaseCodes, so a letter other than upper-case A, C, G or T drops every pair it belongs to. TmNN
 * is split into TmNNTerms and TmNNFromSums so a search can work out the concentration terms once
 * and finish many primers from their sums.
 */
#include "core/thermodynamics.h"

#include <array>
#include <cmath>

#include "core/nucleotides.h"
#include "core/tmsantalucia.h"

namespace vardelo {

namespace {

// Breslauer, Frank, Blöcker and Marky (1986), PNAS 83:3746; rows first base, columns second base,
// both 5'->3' in the order A, C, G, T.
constexpr std::array<std::array<TNearestNeighbour, 4>, 4> kNearestNeighbours = {{
    {{{-9.1F, -24.0F}, {-6.5F, -17.3F}, {-7.8F, -20.8F}, {-8.6F, -23.9F}}},
    {{{-5.8F, -12.9F}, {-11.0F, -26.6F}, {-11.9F, -27.8F}, {-7.8F, -20.8F}}},
    {{{-5.6F, -13.5F}, {-11.1F, -26.7F}, {-11.0F, -26.6F}, {-6.5F, -17.3F}}},
    {{{-6.0F, -16.9F}, {-5.6F, -13.5F}, {-5.8F, -12.9F}, {-9.1F, -24.0F}}},
}};

// In °C, 16.6·log10 of the molar Na+ concentration: 50 mM gives 16.6·log10(0.05) ≈ -21.6, and 1000
// mM gives 0.
double SaltCorrection(int naConc) { return 16.6 * std::log10(naConc / 1000.0); }

// Free energy of one pair at `absolute` K, evaluated in double and added to a single-precision sum.
inline float AddPairDeltaG(float sum, const TNearestNeighbour& nn, double absolute) {
  // dH is in kcal/mol and dS in cal/(K·mol), so T·dS/1000 puts both in kcal/mol; AA at 298 K gives
  // -9.1 - 298·(-24.0)/1000 = -1.948.
  return static_cast<float>(sum + (double(nn.dH) - absolute * double(nn.dS) / 1000.0));
}

}  // namespace

bool LookupNearestNeighbour(char a, char b, TNearestNeighbour& out) {
  const std::uint8_t i = kBaseCodes[static_cast<unsigned char>(a)];
  const std::uint8_t j = kBaseCodes[static_cast<unsigned char>(b)];
  // Codes are 0..3, or 4 for an unknown byte, so their OR reaches 4 exactly when either letter is
  // unknown; one test covers both.
  if ((i | j) >= 4) return false;
  out = kNearestNeighbours[i][j];
  return true;
}

float TmBasic(std::string_view seq) {
  if (seq.empty()) return -1;
  const int gc = CountGC(seq);
  // Every character CountGC does not count weighs 2 °C, as if it were A or T; "ACGT" gives 2·2 +
  // 4·2 = 12.
  const int at = int(seq.size()) - gc;
  return float(2 * at + 4 * gc);
}

float TmSalt(std::string_view seq, int naConc) {
  if (seq.empty()) return -1;
  const int n = int(seq.size());
  if (n < 8) return 0;
  const int gc = CountGC(seq);
  const int at = n - gc;
  // Up to 14 bases: the Wallace count plus 1.301 (that is, -log10(0.05)) plus the salt term; 10
  // bases with 5 GC at 50 mM give 30 + 1.3 - 21.6 ≈ 9.7.
  if (n <= 14) return float(2 * at + 4 * gc - std::log10(0.05) + SaltCorrection(naConc));
  // 20 bases with 10 GC at 50 mM give 100.5 + 20.5 - 41 - 21.6 = 58.4.
  return float(100.5 + 41.0 * gc / n - 820.0 / n + SaltCorrection(naConc));
}

float TmNN(std::string_view seq, int naConc, int dnaConc) {
  if (seq.empty()) return 0;
  // Enthalpy and entropy are summed in single precision, as the published tables carry it.
  float dH = 0;
  float dS = 0;
  TNearestNeighbour nn;
  for (std::size_t i = 0; i + 1 < seq.size(); ++i) {
    // A pair that touches an unknown letter is skipped, not treated as a break, so the sums simply
    // lack it.
    if (!LookupNearestNeighbour(seq[i], seq[i + 1], nn)) continue;
    dH += nn.dH;
    dS += nn.dS;
  }
  return TmNNFromSums(dH, dS, TmNNTerms(naConc, dnaConc));
}

TTmNNTerms TmNNTerms(int naConc, int dnaConc) {
  // dnaConc is in nM, so dividing by 4e9 takes C/4 in mol/L; 250 nM gives 1.987·ln(6.25e-8) ≈
  // -33.0.
  return {kGasConstant * std::log(dnaConc / 4000000000.0), SaltCorrection(naConc)};
}

float PrimerTmBy(TTmMethod method, std::string_view primer53, const TTmConditions& conditions) {
  if (primer53.empty()) return 0;
  switch (method) {
    case TTmMethod::Basic:
      return TmBasic(primer53);
    case TTmMethod::SaltAdjusted:
      return TmSalt(primer53, conditions.NaConc);
    case TTmMethod::NearestNeighbour:
      return TmNN(primer53, conditions.NaConc, conditions.DNAConc);
    case TTmMethod::SantaLucia:
      return TmSantaLucia(primer53, conditions);
  }
  return 0;
}

float PrimerTmBy(TTmMethod method, std::string_view primer53, int naConc, int dnaConc) {
  TTmConditions conditions;
  conditions.NaConc = naConc;
  conditions.DNAConc = dnaConc;
  return PrimerTmBy(method, primer53, conditions);
}

float TmNNFromSums(float dH, float dS, const TTmNNTerms& terms) {
  const double denominator = terms.logConcentration + (double(kInitiationEntropy) + double(dS));
  // dH is scaled from kcal to cal and divided by the whole entropy (pairs, initiation,
  // concentration) to give kelvin; the salt correction is added after the conversion to °C.
  const float tm = static_cast<float>(1000.0 * double(dH) / denominator - 273.15 + terms.saltCorrection);
  return tm < 0 ? 0.0F : tm;
}

float ProductTm(std::string_view seq, int naConc) {
  if (seq.empty()) return 0;
  const double n = double(seq.size());
  // 200 bases with 100 GC at 50 mM give 81.5 - 21.6 + 20.5 - 3.375 ≈ 77.0.
  return float(81.5 + SaltCorrection(naConc) + 41.0 * CountGC(seq) / n - 675.0 / n);
}

float AnnealingTm(float upperTm, float lowerTm, float productTm) {
  // Primer Tms 60 and 62 with a product Tm of 80 give 0.3·61 + 56 - 14.9 = 59.4.
  return float(0.3 * (double(upperTm) + double(lowerTm)) / 2.0 + 0.7 * double(productTm) - 14.9);
}

float DeltaG25(std::string_view seq) {
  float sum = 0;
  TNearestNeighbour nn;
  for (std::size_t i = 0; i + 1 < seq.size(); ++i) {
    if (LookupNearestNeighbour(seq[i], seq[i + 1], nn)) sum = AddPairDeltaG(sum, nn, 298.0);
  }
  // Initiation adds only its entropy term, -298·(-10.8)/1000 = +3.2184 kcal/mol, after the pairs
  // are summed.
  return static_cast<float>(sum + (0.0 - 298.0 * double(kInitiationEntropy) / 1000.0));
}

float TailDeltaG(std::string_view seq, int n, int t) {
  if (n > int(seq.size())) n = int(seq.size());
  if (n < 2) return 0;
  const double absolute = t + 273.0;
  float sum = 0;
  TNearestNeighbour nn;
  // Walks the pairs backwards from the 3' end: for n = 3 on 10 bases, i takes 9 and 8, summing
  // pairs (8,9) and (7,8). The clamp and the n < 2 return above keep size - n from wrapping.
  for (std::size_t i = seq.size() - 1; i > seq.size() - std::size_t(n); --i) {
    if (LookupNearestNeighbour(seq[i - 1], seq[i], nn)) sum = AddPairDeltaG(sum, nn, absolute);
  }
  return sum;
}

}  // namespace vardelo
