#pragma once

#include <string>
#include <vector>

namespace vardelo {
struct TBatchTarget;
struct TBatchResult;
}  // namespace vardelo

namespace vardelo::cli {

// One JSON object a target, in list order (LF line ends): index, target, chrom, status, its pairs with
// unrounded values and positions as the pair table gives them, and the counters of a searched target.
std::string BatchJsonLines(const std::vector<TBatchTarget>& targets,
                           const std::vector<TBatchResult>& results);

}  // namespace vardelo::cli
