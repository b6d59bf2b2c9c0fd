#include "report/pairdifferencelines.h"

#include "report/reportfigures.h"
#include "report/reportunits.h"
#include "settings/profilevalues.h"

namespace vardelo {

std::vector<std::string> PairDifferenceLines(const TPairFigures& pair, TTmMethod method,
                                             char decimalSeparator, std::string_view gcLabel) {
  const auto number = [decimalSeparator](double value) { return FormatFixed(value, 1, decimalSeparator); };
  std::vector<std::string> lines{
      "Length difference    : " + std::to_string(pair.LengthDifference),
      "Tm (basic) difference: " + number(pair.TmBasicDifference) + report::kDegreeC,
      "Tm (salt) difference : " + number(pair.TmSaltDifference) + report::kOrdinalC,
      "Tm (NN) difference   : " + number(pair.TmNNDifference) + report::kDegreeC,
  };
  if (method == TTmMethod::SantaLucia)
    lines.push_back("Tm (SantaLucia) difference: " + number(pair.TmSantaLuciaDifference) + report::kDegreeC);
  lines.push_back(std::string(gcLabel) + number(pair.GCDifference) + " %");
  return lines;
}

}  // namespace vardelo
