#include "panel/primername.h"

#include <algorithm>
#include <cctype>

namespace vardelo {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

std::optional<TPrimerSide> SideOf(std::string_view token) {
  if (EqualsIgnoringCase(token, "LEFT") || EqualsIgnoringCase(token, "F")) return TPrimerSide::Upper;
  if (EqualsIgnoringCase(token, "RIGHT") || EqualsIgnoringCase(token, "R")) return TPrimerSide::Lower;
  return std::nullopt;
}

bool IsAlternativeSuffix(std::string_view token) {
  return token.size() >= 3 && EqualsIgnoringCase(token.substr(0, 3), "alt");
}

}  // namespace

std::optional<TPrimerName> ParsePrimerName(std::string_view name) {
  const std::size_t last = name.rfind('_');
  if (last == std::string_view::npos || last == 0) return std::nullopt;
  if (const auto side = SideOf(name.substr(last + 1)))
    return TPrimerName{std::string(name.substr(0, last)), *side, false};
  if (!IsAlternativeSuffix(name.substr(last + 1))) return std::nullopt;
  const std::size_t before = name.rfind('_', last - 1);
  if (before == std::string_view::npos || before == 0) return std::nullopt;
  if (const auto side = SideOf(name.substr(before + 1, last - before - 1)))
    return TPrimerName{std::string(name.substr(0, before)), *side, true};
  return std::nullopt;
}

}  // namespace vardelo
