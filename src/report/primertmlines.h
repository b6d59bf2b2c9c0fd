#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vardelo {

struct TFigureConditions;
struct TPrimerFigures;

// The Tm lines of a primer in both reports: basic, salt and NN, and for the SantaLucia method its Tm
// and the conditions under it; numbers with one decimal and `decimalSeparator`. The labels are padded
// to `labelWidth` before their colon, which each report sets to its own column.
std::vector<std::string> PrimerTmLines(const TPrimerFigures& figures, const TFigureConditions& conditions,
                                       char decimalSeparator, std::size_t labelWidth);

}  // namespace vardelo
