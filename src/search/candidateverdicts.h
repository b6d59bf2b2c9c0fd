#pragma once

#include <cstdint>

#include "search/searchcriteria.h"

// How the search's candidate loop and its filters take percentages. Internal to the search.
namespace vardelo::wizard {

// Percentages are taken in double so that a value that is exactly a whole number stays exact and
// compares equal to a whole-number bound.
inline float Percent(std::int64_t count, std::int64_t divisor) {
  return divisor > 0 ? static_cast<float>(100.0 * static_cast<double>(count) / static_cast<double>(divisor))
                     : 0.0F;
}

}  // namespace vardelo::wizard
