#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "settings/searchsnapshot.h"
#include "settings/settingskeys.h"

namespace vardelo {

enum class TParamKind {
  Integer,  // numeric field written as a whole number
  Float,    // numeric field written as a float
  Option,   // check box
  Choice,   // one of the two region-mode radio buttons
};

// One parameter of the primer search as the panel shows it.
struct TParamInfo {
  std::string_view Key;      // settings key, also the parameter's name
  std::string_view Section;  // "DIDUrized", "Repeats" or "Uniqueness"
  std::string_view Group;    // caption of the panel group, blanks included
  std::string_view Caption;  // caption of the row; empty for the second field of a pair
  std::string_view Unit;     // unit label ("nt", "°C" in Latin-1, ...); may be empty
  TParamKind Kind;
  double Low = 0;               // lower bound
  double High = 0;              // upper bound; ignored when BoundedByRange
  bool BoundedByRange = false;  // upper bound is the range bound B
  int Decimals = 0;
  double Step = 1;
  int MaxChars = 0;      // typed-character limit; 0 for no limit
  double Default = 0;    // value when the key is missing from a loaded file; 1 or 0 for options
  TSnapshotField Field;  // where the search takes the value
  bool IsNumeric() const { return Kind == TParamKind::Integer || Kind == TParamKind::Float; }
};

// The parameter table, in panel order. Every list of parameters elsewhere names its rows with Param,
// which checks the key while compiling.
namespace paramtable {

using K = TParamKind;
using S = TSearchSnapshot;

inline constexpr std::string_view kDIDUrized = settings::kSectionDIDUrized;
inline constexpr std::string_view kRepeats = settings::kSectionRepeats;
inline constexpr std::string_view kUniqueness = settings::kSectionUniqueness;

inline constexpr std::string_view kIndividual = "  Individual primer options   ";
inline constexpr std::string_view kDimer = "  Primer dimer options   ";
inline constexpr std::string_view kPair = "  Primer pair options   ";
inline constexpr std::string_view kRange = "  Primer search range   ";
inline constexpr std::string_view kUniq = "  Uniqueness   ";
inline constexpr std::string_view kRepeat = "  Repeats   ";

inline constexpr std::string_view kDegrees =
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
inline constexpr std::array<TParamInfo, 41> kSearchParameterTable{{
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

}  // namespace paramtable

// A row of the parameter table, found while compiling.
struct TParamId {
  std::uint8_t Index = 0;
  constexpr bool operator==(const TParamId&) const = default;
};

// The row whose key is `key`, spelt exactly. In a constant expression an unknown key fails to compile;
// ParamAt is for lists built by a constexpr loop.
constexpr TParamId ParamAt(std::string_view key) {
  for (std::size_t i = 0; i < paramtable::kSearchParameterTable.size(); ++i) {
    if (paramtable::kSearchParameterTable[i].Key == key) return {static_cast<std::uint8_t>(i)};
  }
  throw "unknown search parameter";
}
consteval TParamId Param(std::string_view key) { return ParamAt(key); }

constexpr const TParamInfo& ParamInfo(TParamId id) { return paramtable::kSearchParameterTable[id.Index]; }

}  // namespace vardelo
