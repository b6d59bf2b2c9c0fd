#include "settings/specificitysettings.h"

#include <strings.h>
#include <array>
#include <charconv>
#include <variant>

#include "settings/inifile.h"
#include "settings/settingskeys.h"

namespace vardelo {

namespace {

using S = TSpecificitySettings;
using TMember = std::variant<bool S::*, std::string S::*, std::int32_t S::*, double S::*>;

struct TKey {
  std::string_view Name;
  TMember Member;
};

// Save order.
const std::array<TKey, 8> kKeys{{
    {"CBSpecificityChecked", &S::Checked},
    {"SpecificityGenome", &S::Genome},
    {"SpecificitySeedLength", &S::SeedLength},
    {"SpecificitySeedMismatches", &S::SeedMismatches},
    {"SpecificityMismatches", &S::MaxMismatches},
    {"SpecificityMinSiteTm", &S::MinSiteTm},
    {"SpecificityMaxProduct", &S::MaxProduct},
    {"SpecificityMaxSites", &S::MaxSitesPerPrimer},
}};

constexpr std::string_view kSection = settings::kSectionSpecificity;

bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  T parsed{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

}  // namespace

void ReadSpecificity(const IniFile& file, TSpecificitySettings& s, char decimalSeparator) {
  for (const TKey& key : kKeys) {
    std::visit(
        [&](auto member) {
          auto& value = s.*member;
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, bool>) value = file.ReadBool(kSection, key.Name, value);
          if constexpr (std::is_same_v<T, std::string>) value = file.ReadString(kSection, key.Name, value);
          if constexpr (std::is_same_v<T, std::int32_t>) value = file.ReadInteger(kSection, key.Name, value);
          if constexpr (std::is_same_v<T, double>)
            value = file.ReadFloat(kSection, key.Name, value, decimalSeparator);
        },
        key.Member);
  }
}

void WriteSpecificity(IniFile& file, const TSpecificitySettings& s, char decimalSeparator) {
  if (!s.Checked && !file.SectionExists(kSection)) return;
  for (const TKey& key : kKeys) {
    std::visit(
        [&](auto member) {
          const auto& value = s.*member;
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, bool>) file.WriteBool(kSection, key.Name, value);
          if constexpr (std::is_same_v<T, std::string>) file.WriteString(kSection, key.Name, value);
          if constexpr (std::is_same_v<T, std::int32_t>) file.WriteInteger(kSection, key.Name, value);
          if constexpr (std::is_same_v<T, double>)
            file.WriteFloat(kSection, key.Name, value, decimalSeparator);
        },
        key.Member);
  }
}

std::optional<bool> SetSpecificityKey(TSpecificitySettings& s, std::string_view name, std::string_view text) {
  for (const TKey& key : kKeys) {
    if (!SameWord(key.Name, name)) continue;
    return std::visit(
        [&](auto member) {
          auto& value = s.*member;
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, bool>) {
            for (const auto& [word, on] : {std::pair{"1", true},
                                           {"0", false},
                                           {"true", true},
                                           {"false", false},
                                           {"on", true},
                                           {"off", false}}) {
              if (SameWord(word, text)) {
                value = on;
                return true;
              }
            }
            return false;
          } else if constexpr (std::is_same_v<T, std::string>) {
            value = std::string(text);
            return true;
          } else {
            return ParseNumber(text, value);
          }
        },
        key.Member);
  }
  return std::nullopt;
}

}  // namespace vardelo
