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
  std::string_view Meaning;  // for the manual's reference
};

// Save order.
const std::array<TKey, 8> kKeys{{
    {"CBSpecificityChecked", &S::Checked,
     "1 checks every pair a search accepts against SpecificityGenome and drops pairs with other products."},
    {"SpecificityGenome", &S::Genome, "Genome FASTA file (plain or .gz) of that check."},
    {"SpecificitySeedLength", &S::SeedLength,
     "Bases at a primer's 3' end in which a site may have at most SpecificitySeedMismatches mismatches."},
    {"SpecificitySeedMismatches", &S::SeedMismatches, "Mismatches a site may have in that 3' seed."},
    {"SpecificityMismatches", &S::MaxMismatches, "Mismatches a site may have over the whole primer."},
    {"SpecificityMinSiteTm", &S::MinSiteTm,
     "Lowest Tm (\xB0"
     "C) of a primer on a site that counts."},
    {"SpecificityMaxProduct", &S::MaxProduct, "Longest product (bp) that counts."},
    {"SpecificityMaxSites", &S::MaxSitesPerPrimer,
     "Most sites one primer may collect; a primer past it counts as unspecific."},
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

std::vector<settings::TSettingReference> SpecificityReference() {
  const TSpecificitySettings defaults;
  std::vector<settings::TSettingReference> rows;
  for (const TKey& key : kKeys) {
    std::visit(
        [&](auto member) {
          rows.push_back({kSection, key.Name, settings::ReferenceText(defaults.*member), key.Meaning});
        },
        key.Member);
  }
  return rows;
}

}  // namespace vardelo
