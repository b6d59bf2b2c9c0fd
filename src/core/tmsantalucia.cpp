#include "core/tmsantalucia.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/thermodynamics.h"

namespace vardelo {

namespace {

// SantaLucia (1998), PNAS 95:1460, Table 2, the unified parameters in tenths; rows first base,
// columns second base, both 5'->3' in the order A, C, G, T. A pair and its reverse complement
// (AC and GT) share one entry of the published table.
constexpr std::array<std::array<TSantaLuciaSums, 4>, 4> kUnifiedPairs = {{
    {{{-79, -222}, {-84, -224}, {-78, -210}, {-72, -204}}},
    {{{-85, -227}, {-80, -199}, {-106, -272}, {-78, -210}}},
    {{{-82, -222}, {-98, -244}, {-80, -199}, {-84, -224}}},
    {{{-72, -213}, {-82, -222}, {-85, -227}, {-79, -222}}},
}};

// Same paper, Table 2: initiation with a terminal G·C or A·T pair, per end, by the base code of the
// end (A, C, G, T, other), and the symmetry correction of a self-complementary duplex; tenths as
// above. A table rather than a branch: the search asks for primers ending in random bases.
constexpr std::array<TSantaLuciaSums, 5> kInitiation = {{{23, 41}, {1, -28}, {1, -28}, {23, 41}, {0, 0}}};
constexpr std::int32_t kSymmetryEntropy = -14;

constexpr double kKelvin = 273.15;

// Free Mg2+ in mol/L once dNTP has bound its share, the dissociation constant 3e4 1/M as in
// Owczarzy et al. (2008); the root of Ka·x² + (Ka·(dNTP - Mg) + 1)·x - Mg = 0 in the form that
// does not cancel for either sign of the middle term.
double FreeMagnesium(double mg, double dntp) {
  if (dntp <= 0) return mg;
  constexpr double kAssociation = 3e4;
  const double b = kAssociation * (dntp - mg) + 1.0;
  const double root = std::sqrt(b * b + 4.0 * kAssociation * mg);
  return b >= 0 ? 2.0 * mg / (b + root) : (root - b) / (2.0 * kAssociation);
}

// Owczarzy et al. (2008), Biochemistry 47:5336, equations 16 and 19 with the ratio rule: where
// sqrt([Mg2+])/[Mon+] is below 0.22 the monovalent ions dominate and the 2004 correction holds
// (Owczarzy et al. (2004), Biochemistry 43:3537, equation 22); below 6 the coefficients a, d and g
// follow [Mon+]. Concentrations in mol/L.
void OwczarzyTerms(double mon, double mg, TSantaLuciaTerms& terms) {
  const double logMon = std::log(mon);
  if (mg <= 0 || std::sqrt(mg) / mon < 0.22) {
    terms.gcFactor = 4.29e-5 * logMon;
    terms.constant = -3.95e-5 * logMon + 9.40e-6 * logMon * logMon;
    terms.lengthFactor = 0;
    return;
  }
  double a = 3.92;
  const double b = -0.911;
  const double c = 6.26;
  double d = 1.42;
  const double e = -48.2;
  const double f = 52.5;
  double g = 8.31;
  if (std::sqrt(mg) / mon < 6.0) {
    a = 3.92 * (0.843 - 0.352 * std::sqrt(mon) * logMon);
    d = 1.42 * (1.279 - 4.03e-3 * logMon - 8.03e-3 * logMon * logMon);
    g = 8.31 * (0.486 - 0.258 * logMon + 5.25e-3 * logMon * logMon * logMon);
  }
  const double logMg = std::log(mg);
  terms.gcFactor = (c + d * logMg) * 1e-5;
  terms.constant = (a + b * logMg) * 1e-5;
  terms.lengthFactor = (e + f * logMg + g * logMg * logMg) * 1e-5 / 2.0;
}

}  // namespace

TSantaLuciaSums SantaLuciaPair(std::uint8_t a, std::uint8_t b) { return kUnifiedPairs[a][b]; }

TSantaLuciaTerms SantaLuciaTerms(const TTmConditions& conditions) {
  TSantaLuciaTerms terms;
  const double strands = conditions.DNAConc / 1e9;
  terms.logConcentration = kGasConstant * std::log(strands / 4.0);
  terms.logConcentrationSelf = kGasConstant * std::log(strands);
  const double mg = std::max(conditions.MgConc, 0.0);
  const double dntp = std::max(conditions.DNTPConc, 0.0);
  if (conditions.SaltModel == TSaltModel::Owczarzy2008) {
    terms.reciprocal = true;
    OwczarzyTerms(conditions.NaConc / 1000.0, FreeMagnesium(mg / 1000.0, dntp / 1000.0), terms);
  } else {
    // von Ahsen, Wittwer and Schütz (2001), Clin Chem 47:1956: Mg2+ not bound by dNTP counts as
    // 120·sqrt([Mg2+] - [dNTP]) mM of Na+; SantaLucia (1998), equation 7, for the entropy.
    const double equivalent = conditions.NaConc + 120.0 * std::sqrt(std::max(mg - dntp, 0.0));
    terms.entropyPerPair = 0.368 * std::log(equivalent / 1000.0);
  }
  return terms;
}

bool IsSelfComplementary(std::string_view seq) {
  const std::size_t n = seq.size();
  if (n == 0 || n % 2 != 0) return false;
  for (std::size_t i = 0; i < n / 2; ++i) {
    const std::uint8_t a = kBaseCodes[static_cast<unsigned char>(seq[i])];
    const std::uint8_t b = kBaseCodes[static_cast<unsigned char>(seq[n - 1 - i])];
    // Codes 0..3 are A, C, G, T: a base pairs with the code 3 - itself.
    if ((a | b) >= 4 || a + b != 3) return false;
  }
  return true;
}

float TmSantaLuciaFrom(const TSantaLuciaPrimer& primer, const TSantaLuciaTerms& terms) {
  if (primer.length < 2) return 0;
  const TSantaLuciaSums& first = kInitiation[std::min<std::uint8_t>(primer.first, 4)];
  const TSantaLuciaSums& last = kInitiation[std::min<std::uint8_t>(primer.last, 4)];
  TSantaLuciaSums sums{primer.pairs.dH + first.dH + last.dH, primer.pairs.dS + first.dS + last.dS};
  if (primer.selfComplementary) sums.dS += kSymmetryEntropy;
  const double dH = sums.dH * 100.0;  // cal/mol
  double dS = sums.dS * 0.1;          // cal/(K·mol)
  const double concentration = primer.selfComplementary ? terms.logConcentrationSelf : terms.logConcentration;
  const int pairs = primer.length - 1;
  double tm = 0;
  if (terms.reciprocal) {
    const double correction =
        terms.gcFactor * primer.gc / primer.length + terms.constant + terms.lengthFactor / pairs;
    tm = 1.0 / (1.0 / (dH / (dS + concentration)) + correction) - kKelvin;
  } else {
    dS += terms.entropyPerPair * pairs;
    tm = dH / (dS + concentration) - kKelvin;
  }
  return tm > 0 ? static_cast<float>(tm) : 0.0F;
}

float TmSantaLucia(std::string_view primer53, const TTmConditions& conditions) {
  TSantaLuciaPrimer primer;
  primer.length = static_cast<int>(primer53.size());
  if (primer.length < 2) return 0;
  std::uint8_t previous = 4;
  for (const char letter : primer53) {
    const std::uint8_t code = kBaseCodes[static_cast<unsigned char>(letter)];
    if (code == 1 || code == 2) ++primer.gc;
    if ((previous | code) < 4) {
      const TSantaLuciaSums pair = SantaLuciaPair(previous, code);
      primer.pairs.dH += pair.dH;
      primer.pairs.dS += pair.dS;
    }
    previous = code;
  }
  primer.first = kBaseCodes[static_cast<unsigned char>(primer53.front())];
  primer.last = previous;
  primer.selfComplementary = IsSelfComplementary(primer53);
  return TmSantaLuciaFrom(primer, SantaLuciaTerms(conditions));
}

}  // namespace vardelo
