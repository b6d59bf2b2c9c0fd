#pragma once

#include "core/analysismethods.h"

namespace vardelo {

class IniFile;

// What the cross-dimer matrix of a primer set is computed at, from Config.ini: the reaction
// conditions of the document's Tm method and the [Multiplex] keys.
struct TMultiplexSettings {
  TTmConditions conditions;
  double temperature = 37;   // °C
  double extensibleDG = -6;  // kcal/mol: a duplex with a paired 3' end at or below it is a conflict
  double anyDG = -10;        // kcal/mol: any duplex at or below it is a conflict
};

// Missing keys take their defaults; `decimalSeparator` is the one the file's fractions were written with.
TMultiplexSettings ReadMultiplexSettings(const IniFile& config, char decimalSeparator = '.');

}  // namespace vardelo
