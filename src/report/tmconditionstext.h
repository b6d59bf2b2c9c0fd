#pragma once

#include <string>

#include "core/analysismethods.h"
#include "settings/profilevalues.h"

namespace vardelo::report {

// How the reports say under which conditions Tm (SantaLucia) was computed, numbers with
// `decimalSeparator`: "SantaLucia 1998 salt correction, Mg2+ 1.5 mM, dNTP 0.6 mM".
inline std::string SantaLuciaConditionsText(const TTmConditions& conditions, char decimalSeparator) {
  return std::string(SaltModelName(conditions.SaltModel)) + " salt correction, Mg2+ " +
         FormatProfileFloat(conditions.MgConc, decimalSeparator) + " mM, dNTP " +
         FormatProfileFloat(conditions.DNTPConc, decimalSeparator) + " mM";
}

}  // namespace vardelo::report
