#include "settings/searchparameters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "settings/inifile.h"
#include "settings/profilevalues.h"
#include "settings/settingskeys.h"

namespace vardelo {

namespace {

using K = TParamKind;
using S = TSearchSnapshot;

constexpr std::string_view kDIDUrized = settings::kSectionDIDUrized;
constexpr std::string_view kRepeats = settings::kSectionRepeats;
constexpr std::string_view kUniqueness = settings::kSectionUniqueness;

constexpr std::string_view kIndividual = "  Individual primer options   ";
constexpr std::string_view kDimer = "  Primer dimer options   ";
constexpr std::string_view kPair = "  Primer pair options   ";
constexpr std::string_view kRange = "  Primer search range   ";
constexpr std::string_view kUniq = "  Uniqueness   ";
constexpr std::string_view kRepeat = "  Repeats   ";

constexpr std::string_view kDegrees =
    "\xB0"
    "C";

constexpr TParamInfo Option(std::string_view key, std::string_view section, std::string_view group,
                            std::string_view caption, bool on, TSnapshotField field, K kind = K::Option) {
  return {key, section, group, caption, "", kind, 0, 1, false, 0, 1, 0, on ? 1.0 : 0.0, field};
}

constexpr TParamInfo Field(std::string_view key, std::string_view section, std::string_view group,
                           std::string_view caption, std::string_view unit, K kind, double low, double high,
                           int decimals, double step, int maxChars, double def, TSnapshotField field) {
  return {key, section, group, caption, unit, kind, low, high, false, decimals, step, maxChars, def, field};
}

constexpr TParamInfo RangeField(std::string_view key, std::string_view caption, double def,
                                TSnapshotField field) {
  return {key, kDIDUrized, kRange, caption, "bp", K::Integer, 1, 0, true, 0, 1, 0, def, field};
}

// Panel order.
constexpr std::array<TParamInfo, 41> kTable{{
    Field("PrimerLowestLength", kDIDUrized, kIndividual, "Primer length", "nt", K::Integer, 10, 100, 0, 1, 3,
          18, &S::PrimerLowestLength),
    Field("PrimerHighestLength", kDIDUrized, kIndividual, "", "nt", K::Integer, 10, 100, 0, 1, 3, 22,
          &S::PrimerHighestLength),
    Option("CBMeltingTempChecked", kDIDUrized, kIndividual, "Melting temperature", true,
           &S::CBMeltingTempChecked),
    Field("PrimerLowestTm", kDIDUrized, kIndividual, "", kDegrees, K::Float, 1, 100, 0, 1, 3, 50,
          &S::PrimerLowestTm),
    Field("PrimerHighestTm", kDIDUrized, kIndividual, "", kDegrees, K::Float, 1, 100, 0, 1, 3, 65,
          &S::PrimerHighestTm),
    Option("CBGCPercentChecked", kDIDUrized, kIndividual, "GC%", true, &S::CBGCPercentChecked),
    Field("PrimerLowestGC", kDIDUrized, kIndividual, "", "%", K::Float, 1, 100, 0, 1, 3, 40,
          &S::PrimerLowestGC),
    Field("PrimerHighestGC", kDIDUrized, kIndividual, "", "%", K::Float, 1, 100, 0, 1, 3, 70,
          &S::PrimerHighestGC),
    Option("CB3tailGCChecked", kDIDUrized, kIndividual, "3'-tail GC%", true, &S::CB3tailGCChecked),
    Field("PrimerLowestTailGC", kDIDUrized, kIndividual, "", "%", K::Float, 1, 100, 0, 1, 3, 55,
          &S::PrimerLowestTailGC),
    Field("PrimerHigestTailGC", kDIDUrized, kIndividual, "", "%", K::Float, 1, 100, 0, 1, 3, 75,
          &S::PrimerHigestTailGC),
    Field("PrimerTailLength", kDIDUrized, kIndividual, "3' -tail length", "", K::Integer, 1, 100, 0, 1, 2, 7,
          &S::PrimerTailLength),
    Option("PrimerShouldEndAT", kDIDUrized, kIndividual, "The last base in the 3' -end should be A or T",
           false, &S::PrimerShouldEndAT),
    Option("PrimerShouldEndGC", kDIDUrized, kIndividual, "The last base in the 3' -end should be G or C",
           true, &S::PrimerShouldEndGC),

    Option("CBLowestAccepteddGChecked", kDIDUrized, kDimer, "Lowest accepted dG for primer", true,
           &S::CBLowestAccepteddGChecked),
    Field("PrimerLowestAnnealingdG", kDIDUrized, kDimer, "", "kcal/mol", K::Float, -100, 100, 1, 0.1, 2, -4.5,
          &S::PrimerLowestAnnealingdG),
    Option("CBLowestAcceptedTaildGChecked", kDIDUrized, kDimer, "Lowest accepted dG for 3'-tail", true,
           &S::CBLowestAcceptedTaildGChecked),
    Field("PrimerLowestAnnealingTaildG", kDIDUrized, kDimer, "", "kcal/mol", K::Float, -100, 100, 1, 0.1, 2,
          -1.5, &S::PrimerLowestAnnealingTaildG),
    Field("PrimerTaildGLength", kDIDUrized, kDimer, "3' -tail length", "", K::Integer, 1, 100, 0, 1, 2, 7,
          &S::PrimerTaildGLength),

    Field("PCRPrimersTmDifference", kDIDUrized, kPair, "Allowed melting temperature difference", kDegrees,
          K::Float, 0, 100, 1, 0.1, 2, 4, &S::PCRPrimersTmDifference),
    Option("CBLengthDifferenceChecked", kDIDUrized, kPair, "Allowed length difference", true,
           &S::CBLengthDifferenceChecked),
    Field("PCRPrimersLengthDifference", kDIDUrized, kPair, "", "nt", K::Integer, 0, 100, 0, 1, 3, 3,
          &S::PCRPrimersLengthDifference),
    Option("CBGCDifferenceChecked", kDIDUrized, kPair, "Allowed GC% difference", true,
           &S::CBGCDifferenceChecked),
    Field("PCRPrimersGCDifference", kDIDUrized, kPair, "", "%", K::Float, 1, 100, 0, 1, 3, 10,
          &S::PCRPrimersGCDifference),

    Option("RBBothPrimersChecked", kDIDUrized, kRange, "Search primers within the same region", true,
           &S::RBBothPrimersChecked, K::Choice),
    Option("RBUpLoPrimersChecked", kDIDUrized, kRange, "Search primers within different regions", false, {},
           K::Choice),
    RangeField("PCRStart", "Primers search region", 1, &S::PCRStart),
    RangeField("PCRStop", "", 1, &S::PCRStop),
    RangeField("PCRUpperStart", "Upper primer region", 1, &S::PCRUpperStart),
    RangeField("PCRUpperStop", "", 1, &S::PCRUpperStop),
    RangeField("PCRLowerStart", "Lower primer region", 1, &S::PCRLowerStart),
    RangeField("PCRLowerStop", "", 1, &S::PCRLowerStop),
    Option("CBMinPCRLengthChecked", kDIDUrized, kRange, "Minimum PCR product length", true,
           &S::CBMinPCRLengthChecked),
    RangeField("PCRLowestLength", "", 300, &S::PCRLowestLength),
    Option("CBMaxPCRLengthChecked", kDIDUrized, kRange, "Maximum PCR product length", true,
           &S::CBMaxPCRLengthChecked),
    RangeField("PCRHighestLength", "", 1000, &S::PCRHighestLength),

    Option("CBUniqPrimer", kUniqueness, kUniq, "Check primer uniqueness", false, &S::CBUniqPrimer),
    Option("CBUniqTail", kUniqueness, kUniq, "Check primer 3'-tail uniqueness", true, &S::CBUniqTail),
    Field("UniqTailLength", kUniqueness, kUniq, "3' -tail length", "", K::Integer, 5, 100, 0, 1, 3, 10,
          &S::UniqTailLength),

    Option("CBMonoDiNuclRepeats", kRepeats, kRepeat, "Maximum mono/dinucleotide repeat", true,
           &S::CBMonoDiNuclRepeats),
    Field("MonoDiNuclRepeatLength", kRepeats, kRepeat, "", "bases", K::Integer, 4, 100, 0, 1, 3, 5,
          &S::MonoDiNuclRepeatLength),
}};

// (field, the option or choice that enables it)
constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kEnabling{{
    {"PrimerLowestTm", "CBMeltingTempChecked"},
    {"PrimerHighestTm", "CBMeltingTempChecked"},
    {"PrimerLowestGC", "CBGCPercentChecked"},
    {"PrimerHighestGC", "CBGCPercentChecked"},
    {"PrimerLowestTailGC", "CB3tailGCChecked"},
    {"PrimerHigestTailGC", "CB3tailGCChecked"},
    {"PrimerTailLength", "CB3tailGCChecked"},
    {"PrimerLowestAnnealingdG", "CBLowestAccepteddGChecked"},
    {"PrimerLowestAnnealingTaildG", "CBLowestAcceptedTaildGChecked"},
    {"PrimerTaildGLength", "CBLowestAcceptedTaildGChecked"},
    {"PCRPrimersLengthDifference", "CBLengthDifferenceChecked"},
    {"PCRPrimersGCDifference", "CBGCDifferenceChecked"},
    {"PCRLowestLength", "CBMinPCRLengthChecked"},
    {"PCRHighestLength", "CBMaxPCRLengthChecked"},
    {"MonoDiNuclRepeatLength", "CBMonoDiNuclRepeats"},
    {"PCRStart", "RBBothPrimersChecked"},
    {"PCRStop", "RBBothPrimersChecked"},
    {"PCRUpperStart", "RBUpLoPrimersChecked"},
    {"PCRUpperStop", "RBUpLoPrimersChecked"},
    {"PCRLowerStart", "RBUpLoPrimersChecked"},
    {"PCRLowerStop", "RBUpLoPrimersChecked"},
}};

// (low, high) pairs kept in order; the product lengths have a rule of their own.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kPairs{{
    {"PrimerLowestLength", "PrimerHighestLength"},
    {"PrimerLowestTm", "PrimerHighestTm"},
    {"PrimerLowestGC", "PrimerHighestGC"},
    {"PrimerLowestTailGC", "PrimerHigestTailGC"},
    {"PCRStart", "PCRStop"},
    {"PCRUpperStart", "PCRUpperStop"},
    {"PCRLowerStart", "PCRLowerStop"},
}};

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

const std::size_t kProductLow = At("PCRLowestLength");
const std::size_t kProductHigh = At("PCRHighestLength");
const std::size_t kPrimerHighestLength = At("PrimerHighestLength");
const std::size_t kEndAT = At("PrimerShouldEndAT");
const std::size_t kEndGC = At("PrimerShouldEndGC");
const std::size_t kBothRegions = At("RBBothPrimersChecked");
const std::size_t kTwoRegions = At("RBUpLoPrimersChecked");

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
  return snapshot;
}

std::size_t TSearchParameters::IndexOf(std::string_view key) const { return At(key); }

double TSearchParameters::Value(std::string_view key) const { return m_values[IndexOf(key)]; }

void TSearchParameters::SetValue(std::string_view key, double value) {
  const std::size_t i = IndexOf(key);
  if (!kTable[i].IsNumeric()) {
    SetChecked(key, value != 0);
    return;
  }
  Assign(i, value);
  ApplyRules(i);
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
  for (const auto& [lowKey, highKey] : kPairs) {
    const std::size_t low = At(lowKey);
    const std::size_t high = At(highKey);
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

std::string_view TSearchParameters::EnablingKey(std::string_view key) {
  const std::size_t i = At(key);
  for (const auto& [field, option] : kEnabling) {
    if (field == kTable[i].Key) return option;
  }
  return {};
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
  SetValue("PCRHighestLength", b * 2 / 3);
  SetValue("PCRLowestLength", b / 3);
  SetValue("PCRStart", 1);
  SetValue("PCRStop", b);
  SetValue("PCRUpperStart", 1);
  SetValue("PCRUpperStop", b / 2);
  SetValue("PCRLowerStart", b / 2);
  SetValue("PCRLowerStop", b);
  // Enabling follows the region choice by itself (Enabled), so nothing is left to re-apply.
}

void TSearchParameters::SetRegionsFromSelection(std::int32_t start, std::int32_t width) {
  const double s = start;
  const double half = width / 2;
  SetValue("PCRStart", s);
  SetValue("PCRStop", s + width);
  SetValue("PCRUpperStart", s);
  SetValue("PCRUpperStop", s + half);
  SetValue("PCRLowerStart", s + half);
  SetValue("PCRLowerStop", s + width);
}

const std::vector<std::string_view>& TSearchParameters::LoadOrder() {
  static const std::vector<std::string_view> order{
      "PrimerLowestTm",
      "PrimerHighestTm",
      "PrimerLowestLength",
      "PrimerHighestLength",
      "PrimerLowestGC",
      "PrimerHighestGC",
      "PrimerHigestTailGC",
      "PrimerLowestTailGC",
      "PrimerTailLength",
      "PrimerTaildGLength",
      "PrimerLowestAnnealingdG",
      "PrimerLowestAnnealingTaildG",
      "PCRLowestLength",
      "PCRHighestLength",
      "PCRPrimersTmDifference",
      "PCRPrimersGCDifference",
      "PCRPrimersLengthDifference",
      "PCRStart",
      "PCRStop",
      "PCRUpperStart",
      "PCRUpperStop",
      "PCRLowerStart",
      "PCRLowerStop",
      "PrimerShouldEndAT",
      "PrimerShouldEndGC",
      "CBMeltingTempChecked",
      "CBGCPercentChecked",
      "CB3tailGCChecked",
      "CBLowestAccepteddGChecked",
      "CBLowestAcceptedTaildGChecked",
      "CBLengthDifferenceChecked",
      "CBGCDifferenceChecked",
      "CBMinPCRLengthChecked",
      "CBMaxPCRLengthChecked",
      "RBBothPrimersChecked",
      "RBUpLoPrimersChecked",
      "MonoDiNuclRepeatLength",
      "CBMonoDiNuclRepeats",
      "UniqTailLength",
      "CBUniqPrimer",
      "CBUniqTail",
  };
  return order;
}

const std::vector<std::string_view>& TSearchParameters::SaveOrder() {
  // The keys the options dialog writes come first, then the regions, uniqueness and repeats.
  static const std::vector<std::string_view> order = [] {
    std::vector<std::string_view> keys(settings::kOptionsSearchKeys.begin(), settings::kOptionsSearchKeys.end());
    keys.insert(keys.end(), {"PCRStart", "PCRStop", "PCRUpperStart", "PCRUpperStop", "PCRLowerStart",
                             "PCRLowerStop", "RBBothPrimersChecked", "RBUpLoPrimersChecked",
                             "MonoDiNuclRepeatLength", "CBMonoDiNuclRepeats", "UniqTailLength", "CBUniqPrimer",
                             "CBUniqTail"});
    return keys;
  }();
  return order;
}

void TSearchParameters::LoadParameters(const IniFile& file, std::string_view section, char decimalSeparator) {
  // One read of the file for all keys, unless the caller holds it in an update already.
  IniFile snapshot(file);
  if (!file.Updating()) snapshot.BeginUpdate();
  const IniFile& source = file.Updating() ? file : snapshot;
  if (!source.SectionExists(section)) return;

  SetRangeBound(static_cast<std::int32_t>(Value("PCRStop")));
  ResetRanges();
  for (const std::string_view key : LoadOrder()) {
    const TParamInfo& info = Info(key);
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
  for (const std::string_view key : SaveOrder()) {
    const TParamInfo& info = Info(key);
    const double value = Value(key);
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
  update.Commit();
}

}  // namespace vardelo
