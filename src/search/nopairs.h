#pragma once

#include <string_view>

namespace vardelo {

// Where the pair list would be, after a search that ran to its end without accepting a pair: the
// window's list and the command line's text report.
inline constexpr std::string_view kNoPrimerPairsText = "No primer pairs: see the search log or What to relax";

}  // namespace vardelo
