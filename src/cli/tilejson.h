#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

namespace vardelo {
struct TTileScheme;
}

namespace vardelo::cli {

// The scheme with unrounded values: amplicons (positions 0-based, half-open, as the BED files), gaps
// with the counters and advice of their search, coverage, the pools' worst cells, host products, the
// files written and the time taken. A reference of more than one record gives each record's scheme in
// "records".
nlohmann::ordered_json TileJson(std::span<const TTileScheme> schemes, const std::string& prefix,
                                const std::vector<std::string>& files, double seconds);

}  // namespace vardelo::cli
