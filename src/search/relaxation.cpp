#include "search/relaxation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "settings/searchparameters.h"

namespace vardelo {

namespace {

using C = TSearchCounters;

enum class TWay : std::int8_t { Off, Down, Up };
enum class TScope : std::uint8_t {
  All,                // the primer phases read it, or the search regions follow it
  Pairs,              // only the pair filters
  PairsInTwoRegions,  // only the pair filters unless both primers share one region, whose ends follow it
};

// A criterion's field or option, and the counter of what it discards; no counter for the repeat mask.
struct TRule {
  std::string_view Key;
  TWay Way;
  std::int64_t C::*Discarded;
  TScope Scope = TScope::All;
};

constexpr std::array<TRule, 29> kRules{{
    {"PrimerShouldEndGC", TWay::Off, &C::LastBaseNotGC},
    {"PrimerShouldEndAT", TWay::Off, &C::LastBaseNotAT},
    {"PrimerLowestTm", TWay::Down, &C::TmNotInRange},
    {"PrimerHighestTm", TWay::Up, &C::TmNotInRange},
    {"CBMeltingTempChecked", TWay::Off, &C::TmNotInRange},
    {"PrimerLowestGC", TWay::Down, &C::GCNotInRange},
    {"PrimerHighestGC", TWay::Up, &C::GCNotInRange},
    {"CBGCPercentChecked", TWay::Off, &C::GCNotInRange},
    {"PrimerLowestTailGC", TWay::Down, &C::TailGCNotInRange},
    {"PrimerHigestTailGC", TWay::Up, &C::TailGCNotInRange},
    {"CB3tailGCChecked", TWay::Off, &C::TailGCNotInRange},
    {"PrimerLowestAnnealingdG", TWay::Down, &C::Annealing},
    {"CBLowestAccepteddGChecked", TWay::Off, &C::Annealing},
    {"PrimerLowestAnnealingTaildG", TWay::Down, &C::TailAnnealing},
    {"CBLowestAcceptedTaildGChecked", TWay::Off, &C::TailAnnealing},
    {"PCRPrimersTmDifference", TWay::Up, &C::TmDifference, TScope::Pairs},
    {"PCRPrimersLengthDifference", TWay::Up, &C::LengthDifference, TScope::Pairs},
    {"CBLengthDifferenceChecked", TWay::Off, &C::LengthDifference, TScope::Pairs},
    {"PCRPrimersGCDifference", TWay::Up, &C::GCDifference, TScope::Pairs},
    {"CBGCDifferenceChecked", TWay::Off, &C::GCDifference, TScope::Pairs},
    {"PCRLowestLength", TWay::Down, &C::ProductShorter, TScope::PairsInTwoRegions},
    {"CBMinPCRLengthChecked", TWay::Off, &C::ProductShorter, TScope::PairsInTwoRegions},
    {"PCRHighestLength", TWay::Up, &C::ProductLonger, TScope::Pairs},
    {"CBMaxPCRLengthChecked", TWay::Off, &C::ProductLonger, TScope::Pairs},
    {"CBUniqPrimer", TWay::Off, &C::AdditionalSites},
    {"UniqTailLength", TWay::Up, &C::AdditionalTailSites},
    {"CBUniqTail", TWay::Off, &C::AdditionalTailSites},
    {"MonoDiNuclRepeatLength", TWay::Up, nullptr},
    {"CBMonoDiNuclRepeats", TWay::Off, nullptr},
}};

constexpr double kRare = 0.1;

// `value` rounded to the field's decimals.
double ToDecimals(double value, const TParamInfo& info) {
  const double scale = std::pow(10.0, info.Decimals);
  return std::round(value * scale) / scale;
}

double Value(const TSearchSnapshot& params, std::string_view key) {
  const TParamInfo& info = TSearchParameters::Info(key);
  // Single floats hold -4.5 as -4.5 but 0.1 only nearly: back to the field's decimals.
  return ToDecimals(SnapshotFieldValue(params, info.Field), info);
}

const TRule& RuleOf(std::string_view key) {
  return *std::find_if(kRules.begin(), kRules.end(), [&](const TRule& rule) { return rule.Key == key; });
}

bool On(const TSearchSnapshot& params, std::string_view key) { return Value(params, key) != 0; }

std::int64_t Discarded(std::span<const TSearchCounters, 3> counters, std::int64_t C::*counter) {
  std::int64_t sum = 0;
  for (const TSearchCounters& c : counters) sum += c.*counter;
  return sum;
}

}  // namespace

std::vector<TRelaxation> RelaxationsAfter(const TSearchSnapshot& params,
                                          std::span<const TSearchCounters, 3> counters, bool repeatsMasked,
                                          std::int64_t sequenceLength) {
  std::vector<TRelaxation> relaxations;
  for (const TRule& rule : kRules) {
    const bool discarded =
        rule.Discarded != nullptr ? Discarded(counters, rule.Discarded) > 0 : repeatsMasked;
    if (!discarded) continue;
    const TParamInfo& info = TSearchParameters::Info(rule.Key);
    TRelaxation relaxation{info.Key, Value(params, rule.Key), 0, false, rule.Discarded};
    relaxation.PairsOnly = rule.Scope == TScope::Pairs ||
                           (rule.Scope == TScope::PairsInTwoRegions && !params.RBBothPrimersChecked);
    if (rule.Way == TWay::Off) {
      if (relaxation.From == 0) continue;
    } else {
      if (const std::string_view option = TSearchParameters::EnablingKey(rule.Key);
          !option.empty() && !On(params, option)) {
        continue;
      }
      const double high = info.BoundedByRange ? static_cast<double>(sequenceLength) : info.High;
      const double moved = relaxation.From + (rule.Way == TWay::Up ? info.Step : -info.Step);
      relaxation.To = std::clamp(ToDecimals(moved, info), info.Low, std::max(high, info.Low));
      if (relaxation.To == relaxation.From) continue;
    }
    relaxations.push_back(relaxation);
  }
  return relaxations;
}

TSearchSnapshot Relaxed(TSearchSnapshot params, const TRelaxation& relaxation) {
  SetSnapshotField(params, TSearchParameters::Info(relaxation.Key).Field, relaxation.To);
  return params;
}

TRelaxation RareTailRelaxation(const TUniquenessHint& hint) {
  const TRule& rule = RuleOf("UniqTailLength");
  return {rule.Key, double(hint.TailLength), double(hint.RareLength), false, rule.Discarded};
}

double ExpectedChanceSites(std::int64_t length, int tail) {
  return 2.0 * static_cast<double>(length) / std::pow(4.0, tail);
}

std::string UniquenessHintText(const TUniquenessHint& hint, std::int64_t sequenceLength) {
  const auto about = [](double expected) {
    char text[32];
    std::snprintf(text, sizeof text, expected < 0.1 ? "%.2g" : "%.1f", expected);
    return std::string(text);
  };
  return "A " + std::to_string(hint.TailLength) + "-base 3'-tail occurs by chance about " +
         about(hint.Expected) + " times in " + std::to_string(sequenceLength) +
         " bases (2L/4^T on both strands); a " + std::to_string(hint.RareLength) +
         "-base tail makes chance sites rare (" + about(hint.RareExpected) + " expected).";
}

std::optional<TUniquenessHint> UniquenessHintAfter(const TSearchSnapshot& params,
                                                   std::span<const TSearchCounters, 3> counters,
                                                   std::int64_t sequenceLength) {
  if (!params.CBUniqTail) return std::nullopt;
  // The tail test is the last filter: what reached it was either discarded there or accepted.
  const std::int64_t discarded = counters[0].AdditionalTailSites + counters[1].AdditionalTailSites;
  const std::int64_t reached = discarded + counters[0].Accepted + counters[1].Accepted;
  if (!(2 * discarded > reached)) return std::nullopt;
  TUniquenessHint hint;
  hint.TailLength = params.UniqTailLength;
  hint.Expected = ExpectedChanceSites(sequenceLength, hint.TailLength);
  if (hint.Expected < kRare) return std::nullopt;
  const int longest = static_cast<int>(TSearchParameters::Info("UniqTailLength").High);
  hint.RareLength = hint.TailLength;
  while (hint.RareLength < longest && !(ExpectedChanceSites(sequenceLength, hint.RareLength) < kRare)) {
    ++hint.RareLength;
  }
  hint.RareExpected = ExpectedChanceSites(sequenceLength, hint.RareLength);
  return hint;
}

}  // namespace vardelo
