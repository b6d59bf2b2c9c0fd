#include "search/relaxation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "search/searchcriteria.h"
#include "settings/searchparameters.h"

namespace vardelo {

namespace {

// The criteria in the order their relaxations are tried and shown when tied.
constexpr auto kAdviceOrder = [] {
  std::array<const TCriterionRow*, kSearchCriteria.size()> rows{};
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = &kSearchCriteria[i];
  std::sort(rows.begin(), rows.end(), [](const TCriterionRow* a, const TCriterionRow* b) {
    return a->AdviceOrder != b->AdviceOrder ? a->AdviceOrder < b->AdviceOrder : a->Id < b->Id;
  });
  return rows;
}();

constexpr double kRare = 0.1;

// `value` rounded to the field's decimals.
double ToDecimals(double value, const TParamInfo& info) {
  const double scale = std::pow(10.0, info.Decimals);
  return std::round(value * scale) / scale;
}

double Value(const TSearchSnapshot& params, TParamId id) {
  const TParamInfo& info = ParamInfo(id);
  // Single floats hold -4.5 as -4.5 but 0.1 only nearly: back to the field's decimals.
  return ToDecimals(SnapshotFieldValue(params, info.Field), info);
}

std::int64_t Discarded(std::span<const TSearchCounters, 3> counters, std::int64_t TSearchCounters::*counter) {
  std::int64_t sum = 0;
  for (const TSearchCounters& c : counters) sum += c.*counter;
  return sum;
}

}  // namespace

std::vector<TRelaxation> RelaxationsAfter(const TSearchSnapshot& params,
                                          std::span<const TSearchCounters, 3> counters, bool repeatsMasked,
                                          std::int64_t sequenceLength) {
  std::vector<TRelaxation> relaxations;
  for (const TCriterionRow* criterion : kAdviceOrder) {
    const bool discarded =
        criterion->Counter != nullptr ? Discarded(counters, criterion->Counter) > 0 : repeatsMasked;
    if (!discarded) continue;
    const bool pairsOnly =
        criterion->Scope == TRelaxScope::Pairs ||
        (criterion->Scope == TRelaxScope::PairsInTwoRegions && !params.RBBothPrimersChecked);
    for (const TRelaxRow& row : criterion->Relaxations) {
      if (row.Way == TRelaxWay::None) continue;
      const TParamInfo& info = ParamInfo(row.Param);
      TRelaxation relaxation{info.Key, Value(params, row.Param), 0, pairsOnly, criterion->Id};
      if (row.Way == TRelaxWay::Off) {
        if (relaxation.From == 0) continue;
      } else {
        if (const std::optional<TParamId> option = TSearchParameters::EnablingParam(row.Param);
            option && Value(params, *option) == 0) {
          continue;
        }
        const double high = info.BoundedByRange ? static_cast<double>(sequenceLength) : info.High;
        const double moved = relaxation.From + (row.Way == TRelaxWay::Up ? info.Step : -info.Step);
        relaxation.To = std::clamp(ToDecimals(moved, info), info.Low, std::max(high, info.Low));
        if (relaxation.To == relaxation.From) continue;
      }
      relaxations.push_back(relaxation);
    }
  }
  return relaxations;
}

TSearchSnapshot Relaxed(TSearchSnapshot params, const TRelaxation& relaxation) {
  SetSnapshotField(params, TSearchParameters::Info(relaxation.Key).Field, relaxation.To);
  return params;
}

TRelaxation RareTailRelaxation(const TUniquenessHint& hint) {
  return {ParamInfo(Param("UniqTailLength")).Key, double(hint.TailLength), double(hint.RareLength), false,
          TCriterion::AdditionalTailSites};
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
  const int longest = static_cast<int>(ParamInfo(Param("UniqTailLength")).High);
  hint.RareLength = hint.TailLength;
  while (hint.RareLength < longest && !(ExpectedChanceSites(sequenceLength, hint.RareLength) < kRare)) {
    ++hint.RareLength;
  }
  hint.RareExpected = ExpectedChanceSites(sequenceLength, hint.RareLength);
  return hint;
}

}  // namespace vardelo
