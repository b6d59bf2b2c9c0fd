#include "cli/advicereport.h"

#include <cstdio>

#include "search/searchadvisor.h"
#include "settings/profilevalues.h"
#include "settings/searchparameters.h"

namespace vardelo::cli {

namespace {

std::string Signed(std::int64_t n) { return (n > 0 ? "+" : "") + std::to_string(n); }

std::string Shown(std::string_view key, double value) {
  return FormatFixed(value, TSearchParameters::Info(key).Decimals, '.');
}

// Whole numbers for fields without decimals and options, as scripts compare them.
nlohmann::ordered_json JsonValue(std::string_view key, double value) {
  if (TSearchParameters::Info(key).Decimals == 0) return static_cast<std::int64_t>(value);
  return value;
}

}  // namespace

std::string AdviceText(const TSearchAdvisor& advisor, std::int64_t sequenceLength) {
  std::string text = "What to relax:\n";
  if (advisor.Advice().empty()) {
    text += "  No criterion discarded candidates or pairs.\n";
  } else {
    char line[160];
    std::snprintf(line, sizeof line, "  %-30s %9s %9s %9s %9s %9s\n", "Key", "From", "To", "Upper", "Lower",
                  "Pairs");
    text += line;
    for (const TRelaxAdvice& advice : advisor.Advice()) {
      const std::string key(advice.Change.Key);
      std::snprintf(line, sizeof line, "  %-30s %9s %9s %9s %9s %9s%s\n", key.c_str(),
                    Shown(key, advice.Change.From).c_str(), Shown(key, advice.Change.To).c_str(),
                    Signed(advice.Upper).c_str(), Signed(advice.Lower).c_str(), Signed(advice.Pairs).c_str(),
                    advice.Capped ? "  count limit reached" : "");
      text += line;
    }
  }
  if (advisor.Hint()) text += "  " + UniquenessHintText(*advisor.Hint(), sequenceLength) + "\n";
  return text + "\n";
}

nlohmann::ordered_json AdviceJson(const TSearchAdvisor& advisor) {
  nlohmann::ordered_json advice = nlohmann::ordered_json::array();
  for (const TRelaxAdvice& a : advisor.Advice()) {
    advice.push_back({{"key", std::string(a.Change.Key)},
                      {"from", JsonValue(a.Change.Key, a.Change.From)},
                      {"to", JsonValue(a.Change.Key, a.Change.To)},
                      {"upper", a.Upper},
                      {"lower", a.Lower},
                      {"pairs", a.Pairs},
                      {"capped", a.Capped}});
  }
  return advice;
}

nlohmann::ordered_json UniquenessHintJson(const TSearchAdvisor& advisor) {
  if (!advisor.Hint()) return nullptr;
  const TUniquenessHint& hint = *advisor.Hint();
  return {{"tail_length", hint.TailLength},
          {"expected", hint.Expected},
          {"rare_length", hint.RareLength},
          {"rare_expected", hint.RareExpected}};
}

}  // namespace vardelo::cli
