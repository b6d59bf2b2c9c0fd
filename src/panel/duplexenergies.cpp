#include "panel/duplexenergies.h"

#include "core/tmsantalucia.h"

namespace vardelo {

namespace {

constexpr double kKelvin = 273.15;

bool Pairs(int a, int b) { return a < 4 && b < 4 && a + b == 3; }

// SantaLucia and Hicks (2004), Annu Rev Biophys Biomol Struct 33:415, Table 1: initiation and the
// terminal A·T penalty, kcal/mol and cal/(K·mol).
constexpr double kInitiationH = 0.2;
constexpr double kInitiationS = -5.7;
constexpr double kTerminalATH = 2.2;
constexpr double kTerminalATS = 6.9;

}  // namespace

TDuplexEnergies DuplexEnergiesAt(double celsius, const TTmConditions& conditions) {
  const double kelvin = celsius + kKelvin;
  const auto dG = [kelvin](double dH, double dS) { return static_cast<float>(dH - kelvin * dS / 1000.0); };
  TTmConditions salt = conditions;
  salt.SaltModel = TSaltModel::SantaLucia1998;
  const double entropyPerPair = SantaLuciaTerms(salt).entropyPerPair;

  TDuplexEnergies energies;
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) {
      for (int u = 0; u < 5; ++u) {
        for (int v = 0; v < 5; ++v) {
          float& stack = energies.stack[x][y][u][v];
          stack = kForbiddenDuplexTerm;
          if (Pairs(x, u) && Pairs(y, v)) {
            const TSantaLuciaSums pair = SantaLuciaPair(std::uint8_t(x), std::uint8_t(y));
            stack = dG(pair.dH / 10.0, pair.dS / 10.0 + entropyPerPair);
          }
          float& end = energies.end[x][y][u][v];
          end = Pairs(x, u) && !Pairs(y, v) ? 0.0F : kForbiddenDuplexTerm;
        }
      }
    }
  }
  energies.initiation = dG(kInitiationH, kInitiationS);
  energies.terminalAT = dG(kTerminalATH, kTerminalATS);
  return energies;
}

}  // namespace vardelo
