#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "panel/primerset.h"

namespace vardelo {

// What a primer's name says about its pair.
struct TPrimerName {
  std::string pair;  // the prefix shared by the pair's primers
  TPrimerSide side = TPrimerSide::Upper;
  bool alternative = false;
};

// Splits names of the form PREFIX_LEFT or PREFIX_RIGHT (also _F and _R, any letter case), optionally
// followed by an alternative's suffix such as "_alt2"; nothing for a name that names no side.
std::optional<TPrimerName> ParsePrimerName(std::string_view name);

}  // namespace vardelo
