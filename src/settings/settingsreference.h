#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vardelo::settings {

// One key of Config.ini outside the search parameter panel, as the manual documents it.
struct TSettingReference {
  std::string_view Section;
  std::string_view Key;
  std::string Default;       // the value a missing key reads as, as the file would hold it
  std::string_view Meaning;  // units and accepted values included
};

// Every such key, in file order (the panel's parameters are paramtable::kSearchParameterTable).
std::vector<TSettingReference> SettingsReference();

}  // namespace vardelo::settings
