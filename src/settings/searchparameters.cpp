#include "settings/searchparameters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <stdexcept>

#include "settings/inifile.h"
#include "settings/profilevalues.h"
#include "settings/settingskeys.h"

namespace vardelo {

namespace {

constexpr const auto& kTable = paramtable::kSearchParameterTable;

// (field, the option or choice that enables it)
constexpr std::array<std::pair<TParamId, TParamId>, 21> kEnabling{{
    {Param("PrimerLowestTm"), Param("CBMeltingTempChecked")},
    {Param("PrimerHighestTm"), Param("CBMeltingTempChecked")},
    {Param("PrimerLowestGC"), Param("CBGCPercentChecked")},
    {Param("PrimerHighestGC"), Param("CBGCPercentChecked")},
    {Param("PrimerLowestTailGC"), Param("CB3tailGCChecked")},
    {Param("PrimerHigestTailGC"), Param("CB3tailGCChecked")},
    {Param("PrimerTailLength"), Param("CB3tailGCChecked")},
    {Param("PrimerLowestAnnealingdG"), Param("CBLowestAccepteddGChecked")},
    {Param("PrimerLowestAnnealingTaildG"), Param("CBLowestAcceptedTaildGChecked")},
    {Param("PrimerTaildGLength"), Param("CBLowestAcceptedTaildGChecked")},
    {Param("PCRPrimersLengthDifference"), Param("CBLengthDifferenceChecked")},
    {Param("PCRPrimersGCDifference"), Param("CBGCDifferenceChecked")},
    {Param("PCRLowestLength"), Param("CBMinPCRLengthChecked")},
    {Param("PCRHighestLength"), Param("CBMaxPCRLengthChecked")},
    {Param("MonoDiNuclRepeatLength"), Param("CBMonoDiNuclRepeats")},
    {Param("PCRStart"), Param("RBBothPrimersChecked")},
    {Param("PCRStop"), Param("RBBothPrimersChecked")},
    {Param("PCRUpperStart"), Param("RBUpLoPrimersChecked")},
    {Param("PCRUpperStop"), Param("RBUpLoPrimersChecked")},
    {Param("PCRLowerStart"), Param("RBUpLoPrimersChecked")},
    {Param("PCRLowerStop"), Param("RBUpLoPrimersChecked")},
}};

// (low, high) pairs kept in order; the product lengths have a rule of their own.
constexpr std::array<std::pair<TParamId, TParamId>, 7> kPairs{{
    {Param("PrimerLowestLength"), Param("PrimerHighestLength")},
    {Param("PrimerLowestTm"), Param("PrimerHighestTm")},
    {Param("PrimerLowestGC"), Param("PrimerHighestGC")},
    {Param("PrimerLowestTailGC"), Param("PrimerHigestTailGC")},
    {Param("PCRStart"), Param("PCRStop")},
    {Param("PCRUpperStart"), Param("PCRUpperStop")},
    {Param("PCRLowerStart"), Param("PCRLowerStop")},
}};

constexpr std::array kLoadOrder{
    Param("PrimerLowestTm"),
    Param("PrimerHighestTm"),
    Param("PrimerLowestLength"),
    Param("PrimerHighestLength"),
    Param("PrimerLowestGC"),
    Param("PrimerHighestGC"),
    Param("PrimerHigestTailGC"),
    Param("PrimerLowestTailGC"),
    Param("PrimerTailLength"),
    Param("PrimerTaildGLength"),
    Param("PrimerLowestAnnealingdG"),
    Param("PrimerLowestAnnealingTaildG"),
    Param("PCRLowestLength"),
    Param("PCRHighestLength"),
    Param("PCRPrimersTmDifference"),
    Param("PCRPrimersGCDifference"),
    Param("PCRPrimersLengthDifference"),
    Param("PCRStart"),
    Param("PCRStop"),
    Param("PCRUpperStart"),
    Param("PCRUpperStop"),
    Param("PCRLowerStart"),
    Param("PCRLowerStop"),
    Param("PrimerShouldEndAT"),
    Param("PrimerShouldEndGC"),
    Param("CBMeltingTempChecked"),
    Param("CBGCPercentChecked"),
    Param("CB3tailGCChecked"),
    Param("CBLowestAccepteddGChecked"),
    Param("CBLowestAcceptedTaildGChecked"),
    Param("CBLengthDifferenceChecked"),
    Param("CBGCDifferenceChecked"),
    Param("CBMinPCRLengthChecked"),
    Param("CBMaxPCRLengthChecked"),
    Param("RBBothPrimersChecked"),
    Param("RBUpLoPrimersChecked"),
    Param("MonoDiNuclRepeatLength"),
    Param("CBMonoDiNuclRepeats"),
    Param("UniqTailLength"),
    Param("CBUniqPrimer"),
    Param("CBUniqTail"),
};

// The keys the options dialog writes come first, then the regions, uniqueness and repeats.
constexpr auto kSaveOrder = [] {
  std::array<TParamId, settings::kOptionsSearchKeys.size() + 13> order{};
  std::size_t n = 0;
  for (const std::string_view key : settings::kOptionsSearchKeys) order[n++] = ParamAt(key);
  for (const TParamId id :
       {Param("PCRStart"), Param("PCRStop"), Param("PCRUpperStart"), Param("PCRUpperStop"),
        Param("PCRLowerStart"), Param("PCRLowerStop"), Param("RBBothPrimersChecked"),
        Param("RBUpLoPrimersChecked"), Param("MonoDiNuclRepeatLength"), Param("CBMonoDiNuclRepeats"),
        Param("UniqTailLength"), Param("CBUniqPrimer"), Param("CBUniqTail")}) {
    order[n++] = id;
  }
  return order;
}();

bool SameText(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

std::size_t Find(std::string_view key) {
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    if (SameText(kTable[i].Key, key)) return i;
  }
  return kTable.size();
}

std::size_t At(std::string_view key) {
  const std::size_t i = Find(key);
  if (i == kTable.size()) throw std::out_of_range("Unknown search parameter: " + std::string(key));
  return i;
}

constexpr std::size_t kProductLow = Param("PCRLowestLength").Index;
constexpr std::size_t kProductHigh = Param("PCRHighestLength").Index;
constexpr std::size_t kPrimerHighestLength = Param("PrimerHighestLength").Index;
constexpr std::size_t kEndAT = Param("PrimerShouldEndAT").Index;
constexpr std::size_t kEndGC = Param("PrimerShouldEndGC").Index;
constexpr std::size_t kBothRegions = Param("RBBothPrimersChecked").Index;
constexpr std::size_t kTwoRegions = Param("RBUpLoPrimersChecked").Index;

std::vector<std::string_view> KeysOf(std::span<const TParamId> ids) {
  std::vector<std::string_view> keys;
  for (const TParamId id : ids) keys.push_back(ParamInfo(id).Key);
  return keys;
}

constexpr std::array<std::string_view, 3> kOnWords{"1", "true", "on"};
constexpr std::array<std::string_view, 3> kOffWords{"0", "false", "off"};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

TSearchParameters::TSearchParameters() {
  m_values.reserve(kTable.size());
  for (const TParamInfo& info : kTable) m_values.push_back(info.Default);
  ResetRanges();
}

std::span<const TParamInfo> TSearchParameters::Table() { return kTable; }

const TParamInfo& TSearchParameters::Info(std::string_view key) { return kTable[At(key)]; }

bool TSearchParameters::IsKnownKey(std::string_view key) const { return Find(key) < kTable.size(); }

std::vector<std::string> TSearchParameters::Keys() const {
  std::vector<std::string> keys;
  for (const TParamInfo& info : kTable) keys.emplace_back(info.Key);
  return keys;
}

TSearchSnapshot TSearchParameters::Snapshot() const {
  TSearchSnapshot snapshot;
  for (std::size_t i = 0; i < kTable.size(); ++i) SetSnapshotField(snapshot, kTable[i].Field, m_values[i]);
  snapshot.CBSpecificityChecked = m_specificity.Checked;
  return snapshot;
}

std::size_t TSearchParameters::IndexOf(std::string_view key) const { return At(key); }

double TSearchParameters::Value(std::string_view key) const { return m_values[IndexOf(key)]; }

void TSearchParameters::SetValue(TParamId id, double value) {
  const std::size_t i = id.Index;
  if (!kTable[i].IsNumeric()) {
    SetChecked(kTable[i].Key, value != 0);
    return;
  }
  Assign(i, value);
  ApplyRules(i);
}

void TSearchParameters::SetValue(std::string_view key, double value) {
  SetValue(TParamId{static_cast<std::uint8_t>(IndexOf(key))}, value);
}

void TSearchParameters::Assign(std::size_t index, double value) {
  const TParamInfo& info = kTable[index];
  const double high = info.BoundedByRange ? m_rangeBound : info.High;
  if (std::isnan(value)) value = info.Low;
  value = std::clamp(value, info.Low, high);
  // The field holds what it shows: the value rounded to its decimals.
  const double scale = std::pow(10.0, info.Decimals);
  value = std::round(value * scale) / scale;
  m_values[index] = value == 0 ? 0 : value;
}

void TSearchParameters::ApplyRules(std::size_t index) {
  for (const auto& [lowId, highId] : kPairs) {
    const std::size_t low = lowId.Index;
    const std::size_t high = highId.Index;
    if (index == low && m_values[low] > m_values[high]) Assign(high, m_values[low]);
    if (index == high && m_values[high] < m_values[low]) Assign(low, m_values[high]);
  }
  if (index == kProductLow || index == kProductHigh) {
    // The field being changed wins, as for the other pairs, so that a minimum loaded or typed above
    // the current maximum is kept instead of being pulled down to it.
    if (index == kProductLow && m_values[kProductLow] > m_values[kProductHigh]) {
      Assign(kProductHigh, m_values[kProductLow]);
    }
    if (index == kProductHigh && m_values[kProductHigh] < m_values[kProductLow]) {
      Assign(kProductLow, m_values[kProductHigh]);
    }
    // Room for both primers at their longest.
    const double shortest = m_values[kProductLow] + 2 * m_values[kPrimerHighestLength];
    if (m_values[kProductHigh] < shortest) Assign(kProductHigh, shortest);
  }
}

bool TSearchParameters::Checked(std::string_view key) const { return m_values[IndexOf(key)] != 0; }

void TSearchParameters::SetChecked(std::string_view key, bool on) {
  const std::size_t i = IndexOf(key);
  const TParamInfo& info = kTable[i];
  if (info.IsNumeric()) throw std::out_of_range("Not an option: " + std::string(key));
  m_values[i] = on ? 1 : 0;
  if (info.Kind == TParamKind::Choice) {
    m_values[i == kBothRegions ? kTwoRegions : kBothRegions] = on ? 0 : 1;
  } else if (on && (i == kEndAT || i == kEndGC)) {
    m_values[i == kEndAT ? kEndGC : kEndAT] = 0;
  }
}

bool TSearchParameters::SetFromText(std::string_view key, std::string_view text, char decimalSeparator) {
  const std::size_t i = Find(key);
  if (i == kTable.size()) return false;
  const TParamInfo& info = kTable[i];
  const std::string_view t = Trim(text);
  if (!info.IsNumeric()) {
    for (const bool on : {true, false}) {
      for (const std::string_view word : on ? kOnWords : kOffWords) {
        if (SameText(t, word)) {
          SetChecked(key, on);
          return true;
        }
      }
    }
    return false;
  }
  if (t.empty() || t == "-" || t == "E" || t == "e" || (t.size() == 1 && t[0] == decimalSeparator)) {
    SetValue(key, 0);
    return true;
  }
  if (const auto number = ParseProfileFloat(t, decimalSeparator)) {
    SetValue(key, *number);
    return true;
  }
  SetValue(key, info.Low);
  return false;
}

std::string TSearchParameters::Text(std::string_view key, char decimalSeparator) const {
  const std::size_t i = IndexOf(key);
  if (!kTable[i].IsNumeric()) return m_values[i] != 0 ? "1" : "0";
  return FormatFixed(m_values[i], kTable[i].Decimals, decimalSeparator);
}

std::optional<TParamId> TSearchParameters::EnablingParam(TParamId id) {
  for (const auto& [field, option] : kEnabling) {
    if (field == id) return option;
  }
  return std::nullopt;
}

std::string_view TSearchParameters::EnablingKey(std::string_view key) {
  const std::optional<TParamId> option = EnablingParam({static_cast<std::uint8_t>(At(key))});
  return option ? ParamInfo(*option).Key : std::string_view();
}

bool TSearchParameters::Enabled(std::string_view key) const {
  const std::string_view option = EnablingKey(key);
  return option.empty() || Checked(option);
}

double TSearchParameters::LowBound(std::string_view key) const { return kTable[IndexOf(key)].Low; }

double TSearchParameters::HighBound(std::string_view key) const {
  const TParamInfo& info = kTable[IndexOf(key)];
  return info.BoundedByRange ? m_rangeBound : info.High;
}

void TSearchParameters::SetRangeBound(std::int32_t n) {
  m_rangeBound = n > 0 ? n : 1000;
  // Pulling every range value down keeps the pairs in order, so no other rule has work to do.
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    if (kTable[i].BoundedByRange) m_values[i] = std::min(m_values[i], static_cast<double>(m_rangeBound));
  }
}

void TSearchParameters::ResetRanges() {
  const double b = m_rangeBound;
  SetValue(Param("PCRHighestLength"), b * 2 / 3);
  SetValue(Param("PCRLowestLength"), b / 3);
  SetValue(Param("PCRStart"), 1);
  SetValue(Param("PCRStop"), b);
  SetValue(Param("PCRUpperStart"), 1);
  SetValue(Param("PCRUpperStop"), b / 2);
  SetValue(Param("PCRLowerStart"), b / 2);
  SetValue(Param("PCRLowerStop"), b);
  // Enabling follows the region choice by itself (Enabled), so nothing is left to re-apply.
}

void TSearchParameters::SetRegionsFromSelection(std::int32_t start, std::int32_t width) {
  const double s = start;
  const double half = width / 2;
  SetValue(Param("PCRStart"), s);
  SetValue(Param("PCRStop"), s + width);
  SetValue(Param("PCRUpperStart"), s);
  SetValue(Param("PCRUpperStop"), s + half);
  SetValue(Param("PCRLowerStart"), s + half);
  SetValue(Param("PCRLowerStop"), s + width);
}

const std::vector<std::string_view>& TSearchParameters::LoadOrder() {
  static const std::vector<std::string_view> keys = KeysOf(kLoadOrder);
  return keys;
}

const std::vector<std::string_view>& TSearchParameters::SaveOrder() {
  static const std::vector<std::string_view> keys = KeysOf(kSaveOrder);
  return keys;
}

void TSearchParameters::LoadParameters(const IniFile& file, std::string_view section, char decimalSeparator) {
  // One read of the file for all keys, unless the caller holds it in an update already.
  IniFile snapshot(file);
  if (!file.Updating()) snapshot.BeginUpdate();
  const IniFile& source = file.Updating() ? file : snapshot;
  if (source.SectionExists(settings::kSectionSpecificity))
    ReadSpecificity(source, m_specificity, decimalSeparator);
  if (!source.SectionExists(section)) return;

  SetRangeBound(static_cast<std::int32_t>(Value("PCRStop")));
  ResetRanges();
  for (const TParamId id : kLoadOrder) {
    const TParamInfo& info = ParamInfo(id);
    const std::string_view key = info.Key;
    switch (info.Kind) {
      case TParamKind::Float:
        SetValue(key, source.ReadFloat(info.Section, key, info.Default, decimalSeparator));
        break;
      case TParamKind::Integer:
        SetValue(key, source.ReadInteger(info.Section, key, static_cast<std::int32_t>(info.Default)));
        break;
      case TParamKind::Option:
      case TParamKind::Choice:
        SetChecked(key, source.ReadBool(info.Section, key, info.Default != 0));
        break;
    }
  }
}

void TSearchParameters::SaveParameters(IniFile& file, char decimalSeparator) const {
  TIniUpdate update(file);
  for (const TParamId id : kSaveOrder) {
    const TParamInfo& info = ParamInfo(id);
    const std::string_view key = info.Key;
    const double value = m_values[id.Index];
    switch (info.Kind) {
      case TParamKind::Float:
        file.WriteFloat(info.Section, key, value, decimalSeparator);
        break;
      case TParamKind::Integer:
        file.WriteInteger(info.Section, key, static_cast<std::int32_t>(std::trunc(value)));
        break;
      case TParamKind::Option:
      case TParamKind::Choice:
        file.WriteBool(info.Section, key, value != 0);
        break;
    }
  }
  WriteSpecificity(file, m_specificity, decimalSeparator);
  update.Commit();
}

}  // namespace vardelo
