#include "report/primertmlines.h"

#include <string_view>

#include "report/reportfigures.h"
#include "report/reportunits.h"
#include "report/tmconditionstext.h"
#include "settings/profilevalues.h"

namespace vardelo {

std::vector<std::string> PrimerTmLines(const TPrimerFigures& figures, const TFigureConditions& conditions,
                                       char decimalSeparator, std::size_t labelWidth) {
  const auto line = [&](std::string_view label, float tm) {
    const std::size_t padding = label.size() < labelWidth ? labelWidth - label.size() : 0;
    return std::string(label) + std::string(padding, ' ') + ": " + FormatFixed(tm, 1, decimalSeparator) +
           report::kOrdinalC;
  };
  std::vector<std::string> lines{line("Tm (basic)", figures.TmBasic), line("Tm (salt)", figures.TmSalt),
                                 line("Tm (NN)", figures.TmNN)};
  if (conditions.TmMethod == TTmMethod::SantaLucia) {
    lines.push_back(line("Tm (SantaLucia)", figures.TmSantaLucia));
    // The conditions stand under the figures, past the colon.
    lines.push_back(std::string(labelWidth + 2, ' ') +
                    report::SantaLuciaConditionsText(conditions.Tm, decimalSeparator));
  }
  return lines;
}

}  // namespace vardelo
