#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/analysismethods.h"

namespace vardelo {

struct TPairFigures;

// The "Primer pair properties" lines of both reports, numbers with one decimal and
// `decimalSeparator`; the SantaLucia line only for that method. `gcLabel` starts the last line
// with its padding: the two reports spell it differently.
std::vector<std::string> PairDifferenceLines(const TPairFigures& pair, TTmMethod method,
                                             char decimalSeparator, std::string_view gcLabel);

}  // namespace vardelo
