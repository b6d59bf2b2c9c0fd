#include "core/duplexenergy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/mismatchtables.h"
#include "core/thermodynamics.h"
#include "core/tmsantalucia.h"

namespace vardelo {

namespace {

constexpr double kKelvin = 273.15;

bool Pairs(std::uint8_t a, std::uint8_t b) { return (a | b) < 4 && a + b == 3; }
bool Known(std::uint8_t a, std::uint8_t b) { return (a | b) < 4; }

struct TColumns {
  std::vector<std::uint8_t> top;     // code of the top base of each column, 4 where it has none
  std::vector<std::uint8_t> bottom;  // code of the bottom base
};

// Columns over both strands' whole extent, so that overhangs are columns with one side empty.
TColumns AlignedColumns(std::string_view top53, std::string_view bottom35, int offset) {
  const int first = std::min(0, offset);
  const int last = std::max(static_cast<int>(top53.size()), offset + static_cast<int>(bottom35.size()));
  TColumns columns;
  columns.top.assign(last - first, 4);
  columns.bottom.assign(last - first, 4);
  for (int i = 0; i < static_cast<int>(top53.size()); ++i)
    columns.top[i - first] = kBaseCodes[static_cast<unsigned char>(top53[i])];
  for (int j = 0; j < static_cast<int>(bottom35.size()); ++j)
    columns.bottom[offset + j - first] = kBaseCodes[static_cast<unsigned char>(bottom35[j])];
  return columns;
}

struct TSums {
  double dH = 0;  // cal/mol
  double dS = 0;  // cal/(K·mol)
  void Add(const TNNEntry& entry) {
    dH += entry.dH;
    dS += entry.dS;
  }
};

// Adds the one of `terms` most stable at 37 °C, or none when none is stable.
void AddMostStableEnd(const std::vector<TNNEntry>& terms, TSums& sums) {
  constexpr double kKelvin37 = 310.15;
  TNNEntry best;
  for (const TNNEntry& term : terms)
    if (term.dH - kKelvin37 * term.dS < best.dH - kKelvin37 * best.dS) best = term;
  sums.Add(best);
}

// thal settles the two ends differently, as its recursion reaches them: the top strand's 5' end by
// the Tm of the whole duplex, its 3' end by the free energy of the term alone at 37 °C. Doing the
// same keeps mismatched ends within half a degree of ntthal nearly always.

// Adds the one of `terms` that gives the highest Tm, or none when none raises it.
void AddHighestTmEnd(const std::vector<TNNEntry>& terms, double logConcentration, TSums& sums) {
  const auto kelvin = [&](double dH, double dS) { return dH / (dS + logConcentration); };
  TNNEntry best;
  double highest = kelvin(sums.dH, sums.dS);
  for (const TNNEntry& term : terms) {
    const double tm = kelvin(sums.dH + term.dH, sums.dS + term.dS);
    if (tm > highest) {
      highest = tm;
      best = term;
    }
  }
  sums.Add(best);
}

// A letter other than A, C, G, T inside the helix stands for the mismatch least stable there, so
// that an N in a genome never makes a site look better than any base it might be.
void ResolveUnknownLetters(TColumns& c, int left, int right) {
  constexpr double kKelvin37 = 310.15;
  for (int i = left + 1; i < right; ++i) {
    if (Known(c.top[i], c.bottom[i])) continue;
    const bool neighboursPair = Pairs(c.top[i - 1], c.bottom[i - 1]) && Pairs(c.top[i + 1], c.bottom[i + 1]);
    double worst = -1e300;
    std::uint8_t bestTop = 0;
    std::uint8_t bestBottom = 0;
    for (std::uint8_t t = 0; t < 4; ++t) {
      for (std::uint8_t b = 0; b < 4; ++b) {
        if ((c.top[i] < 4 && t != c.top[i]) || (c.bottom[i] < 4 && b != c.bottom[i]) || Pairs(t, b)) continue;
        double dG = 0;
        if (neighboursPair) {
          const TNNEntry& before = MismatchStacks()[c.top[i - 1]][t][c.bottom[i - 1]][b];
          const TNNEntry& after = MismatchStacks()[t][c.top[i + 1]][b][c.bottom[i + 1]];
          dG = before.dH + after.dH - kKelvin37 * (before.dS + after.dS);
        }
        if (dG > worst) {
          worst = dG;
          bestTop = t;
          bestBottom = b;
        }
      }
    }
    c.top[i] = bestTop;
    c.bottom[i] = bestBottom;
  }
}

// The stretch between the Watson-Crick pairs of columns i and j (i < j).
void AddInterior(const TColumns& c, int i, int j, TSums& sums) {
  const auto& t = c.top;
  const auto& b = c.bottom;
  if (j == i + 1) {
    const TSantaLuciaSums stack = SantaLuciaPair(t[i], t[j]);
    sums.dH += stack.dH * 100.0;
    sums.dS += stack.dS * 0.1;
    return;
  }
  if (j == i + 2) {
    sums.Add(MismatchStacks()[t[i]][t[i + 1]][b[i]][b[i + 1]]);
    sums.Add(MismatchStacks()[t[i + 1]][t[j]][b[i + 1]][b[j]]);
    return;
  }
  sums.Add(InteriorLoop(2 * (j - i - 1)));
  sums.Add(LoopMismatches()[t[i]][t[i + 1]][b[i]][b[i + 1]]);
  sums.Add(LoopMismatches()[t[j - 1]][t[j]][b[j - 1]][b[j]]);
}

}  // namespace

std::vector<TNNEntry> DuplexEndTerms(std::uint8_t p, std::uint8_t q, std::uint8_t top, std::uint8_t bottom) {
  std::vector<TNNEntry> terms;
  const auto offer = [&terms](const TNNEntry& entry) {
    if (entry.dH <= 0 && entry.dS <= 0) terms.push_back(entry);
  };
  if (top < 4) offer(Dangles3()[p][top][q]);
  if (bottom < 4) offer(Dangles5()[p][q][bottom]);
  if (top < 4 && bottom < 4) {
    const TNNEntry& d3 = Dangles3()[p][top][q];
    const TNNEntry& d5 = Dangles5()[p][q][bottom];
    offer(TNNEntry{d3.dH + d5.dH, d3.dS + d5.dS});
    offer(TerminalMismatches()[p][top][q][bottom]);
  }
  return terms;
}

TDuplexEnergy DuplexEnergy(std::string_view top53, std::string_view bottom35, int offset,
                           const TTmConditions& conditions) {
  TColumns c = AlignedColumns(top53, bottom35, offset);
  const int n = static_cast<int>(c.top.size());
  std::vector<int> paired;
  for (int i = 0; i < n; ++i)
    if (Pairs(c.top[i], c.bottom[i])) paired.push_back(i);
  TDuplexEnergy energy;
  if (paired.empty()) return energy;

  ResolveUnknownLetters(c, paired.front(), paired.back());
  TSums sums;
  sums.Add(kDuplexInitiation);
  for (std::size_t k = 0; k + 1 < paired.size(); ++k) AddInterior(c, paired[k], paired[k + 1], sums);
  const int left = paired.front();
  const int right = paired.back();
  if (c.top[left] == 0 || c.top[left] == 3) sums.Add(kDuplexTerminalAT);
  if (c.top[right] == 0 || c.top[right] == 3) sums.Add(kDuplexTerminalAT);
  const auto at = [n](const std::vector<std::uint8_t>& strand, int i) -> std::uint8_t {
    return i >= 0 && i < n ? strand[i] : 4;
  };
  // The left end turned half round: the bottom strand becomes the top one.
  AddHighestTmEnd(DuplexEndTerms(c.bottom[left], c.top[left], at(c.bottom, left - 1), at(c.top, left - 1)),
                  SantaLuciaTerms(conditions).logConcentration, sums);
  AddMostStableEnd(
      DuplexEndTerms(c.top[right], c.bottom[right], at(c.top, right + 1), at(c.bottom, right + 1)), sums);

  energy.dH = sums.dH / 1000.0;
  energy.dS = sums.dS;
  energy.pairs = static_cast<int>(paired.size());
  for (const int i : paired) energy.gc += c.top[i] == 1 || c.top[i] == 2;
  return energy;
}

namespace {

// Tm in kelvin, unclamped; the salt terms as the SantaLucia Tm method takes them.
double DuplexKelvin(const TDuplexEnergy& energy, const TSantaLuciaTerms& terms) {
  const double dH = energy.dH * 1000.0;
  const int stacks = energy.pairs - 1;
  if (terms.reciprocal) {
    double correction = terms.gcFactor * energy.gc / energy.pairs + terms.constant;
    if (stacks > 0) correction += terms.lengthFactor / stacks;
    return 1.0 / (1.0 / (dH / (energy.dS + terms.logConcentration)) + correction);
  }
  return dH / (energy.dS + terms.entropyPerPair * stacks + terms.logConcentration);
}

}  // namespace

float DuplexTm(const TDuplexEnergy& energy, const TTmConditions& conditions) {
  if (energy.pairs == 0) return 0;
  const double tm = DuplexKelvin(energy, SantaLuciaTerms(conditions)) - kKelvin;
  return tm > 0 ? static_cast<float>(tm) : 0.0F;
}

float DuplexDeltaG(const TDuplexEnergy& energy, const TTmConditions& conditions, double celsius) {
  if (energy.pairs == 0) return 0;
  const TSantaLuciaTerms terms = SantaLuciaTerms(conditions);
  double dS = energy.dS + terms.entropyPerPair * (energy.pairs - 1);
  // The reciprocal model corrects the Tm, not the entropy: take the entropy that gives that Tm.
  if (terms.reciprocal) dS = energy.dH * 1000.0 / DuplexKelvin(energy, terms) - terms.logConcentration;
  return static_cast<float>(energy.dH - (celsius + kKelvin) * dS / 1000.0);
}

}  // namespace vardelo
