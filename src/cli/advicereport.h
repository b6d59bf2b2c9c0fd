#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace vardelo {
class TSearchAdvisor;
}

namespace vardelo::cli {

// The ranked advice of a finished advisor as a table under "What to relax:", then the uniqueness hint.
std::string AdviceText(const TSearchAdvisor& advisor, std::int64_t sequenceLength);
// The advice as {"key", "from", "to", "upper", "lower", "pairs", "capped"} objects, ranked.
nlohmann::ordered_json AdviceJson(const TSearchAdvisor& advisor);
// The uniqueness hint's figures; null when there is none.
nlohmann::ordered_json UniquenessHintJson(const TSearchAdvisor& advisor);

}  // namespace vardelo::cli
