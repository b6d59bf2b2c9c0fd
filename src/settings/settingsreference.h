#pragma once

#include <cstdint>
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

// Every such key of this layer, in file order (the panel's parameters are
// paramtable::kSearchParameterTable); layers above add their own sections (tile: TileSettingsReference).
std::vector<TSettingReference> SettingsReference();

// A value as Config.ini holds it: booleans 1 or 0, numbers in the shortest form.
std::string ReferenceText(std::int32_t value);
std::string ReferenceText(bool value);
std::string ReferenceText(std::string_view value);
std::string ReferenceText(double value);

// The row of a key constant (TIntKey, TFloatKey, ...) with its default.
template <typename TKey>
TSettingReference ReferenceRow(const TKey& key, std::string_view meaning) {
  return {key.Section, key.Key, ReferenceText(key.Default), meaning};
}

}  // namespace vardelo::settings
