#include "panel/duplexenergies.h"

#include <algorithm>
#include <cstdint>

#include "core/duplexenergy.h"
#include "core/mismatchtables.h"
#include "core/tmsantalucia.h"

namespace vardelo {

namespace {

constexpr double kKelvin = 273.15;

bool Pairs(int a, int b) { return a < 4 && b < 4 && a + b == 3; }

class TFreeEnergy final {
 public:
  explicit TFreeEnergy(double celsius) : m_kelvin(celsius + kKelvin) {}
  float operator()(const TNNEntry& entry) const {
    return static_cast<float>((entry.dH - m_kelvin * entry.dS) / 1000.0);
  }

 private:
  double m_kelvin;
};

// A stack of the four-way `table` with its mismatch on one side; a letter without a code there stands
// for the mismatch least stable in its place, as the site thermodynamics take it.
float MismatchTerm(const TNNTable4& table, const TFreeEnergy& dG, int x, int y, int u, int v) {
  const bool pairFirst = Pairs(x, u);
  if (pairFirst == Pairs(y, v)) return kForbiddenDuplexTerm;
  const int top = pairFirst ? y : x;
  const int bottom = pairFirst ? v : u;
  float worst = -kForbiddenDuplexTerm;
  for (int a = 0; a < 4; ++a) {
    for (int b = 0; b < 4; ++b) {
      if ((top < 4 && a != top) || (bottom < 4 && b != bottom) || Pairs(a, b)) continue;
      worst = std::max(worst, pairFirst ? dG(table[x][a][u][b]) : dG(table[a][y][b][v]));
    }
  }
  return worst;
}

// The most stable of the terms that may count beyond the pair x·u with next bases y (top) and v
// (bottom), 0 where none is stable.
float EndTerm(const TFreeEnergy& dG, int x, int y, int u, int v) {
  if (!Pairs(x, u) || Pairs(y, v)) return kForbiddenDuplexTerm;
  float best = 0;
  for (const TNNEntry& term :
       DuplexEndTerms(std::uint8_t(x), std::uint8_t(u), std::uint8_t(y), std::uint8_t(v)))
    best = std::min(best, dG(term));
  return best;
}

}  // namespace

TDuplexEnergies DuplexEnergiesAt(double celsius, const TTmConditions& conditions) {
  const TFreeEnergy dG(celsius);
  // The reciprocal salt model corrects a Tm, not a free energy: the matrix takes the entropy
  // correction of the SantaLucia 1998 model at the same ions for both.
  TTmConditions salt = conditions;
  salt.SaltModel = TSaltModel::SantaLucia1998;
  TDuplexEnergies energies;
  energies.pairSalt = dG(TNNEntry{0, SantaLuciaTerms(salt).entropyPerPair});
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) {
      for (int u = 0; u < 5; ++u) {
        for (int v = 0; v < 5; ++v) {
          float stack = kForbiddenDuplexTerm;
          if (Pairs(x, u) && Pairs(y, v)) {
            const TSantaLuciaSums pair = SantaLuciaPair(std::uint8_t(x), std::uint8_t(y));
            stack = dG(TNNEntry{pair.dH * 100.0, pair.dS * 0.1});
          } else {
            stack = MismatchTerm(MismatchStacks(), dG, x, y, u, v);
          }
          energies.stack[x][y][u][v] = stack;
          energies.loopEnd[x][y][u][v] = MismatchTerm(LoopMismatches(), dG, x, y, u, v);
          energies.end[x][y][u][v] = EndTerm(dG, x, y, u, v);
        }
      }
    }
  }
  for (int unpaired = 2; unpaired <= kLongestDuplexLoop; ++unpaired)
    energies.loop[std::size_t(unpaired)] = dG(InteriorLoop(2 * unpaired));
  energies.initiation = dG(kDuplexInitiation);
  energies.terminalAT = dG(kDuplexTerminalAT);
  return energies;
}

}  // namespace vardelo
