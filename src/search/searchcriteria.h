#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "search/searchcounters.h"
#include "settings/searchparametertable.h"
#include "settings/searchsnapshot.h"

namespace vardelo {

// The search criteria, in the order the search tests them: the candidate filters of the primer phases,
// the pair filters, then the repeat mask, which discards uncounted. The key of kSearchCriteria.
enum class TCriterion : std::uint8_t {
  LastBaseNotGC,
  LastBaseNotAT,
  TmNotInRange,
  TailGCNotInRange,
  GCNotInRange,
  TailAnnealing,
  Annealing,
  AdditionalSites,
  AdditionalTailSites,
  ProductShorter,
  ProductLonger,
  TmDifference,
  GCDifference,
  LengthDifference,
  PairTailAnnealing,
  PairAnnealing,
  Unspecific,
  Repeats,
};

enum class TCriterionPhase : std::uint8_t { Primers, Pairs, Strands };

// Which way a relaxation moves its parameter: switched off, one step down or one step up.
enum class TRelaxWay : std::uint8_t { None, Off, Down, Up };

// What a relaxed criterion leaves unchanged.
enum class TRelaxScope : std::uint8_t {
  All,                // the primer phases read it, or the search regions follow it
  Pairs,              // only the pair filters
  PairsInTwoRegions,  // only the pair filters unless both primers share one region, whose ends follow it
};

struct TRelaxRow {
  TParamId Param;
  TRelaxWay Way = TRelaxWay::None;
};

struct TCriterionRow {
  TCriterion Id;
  TCriterionPhase Phase;
  std::int64_t TSearchCounters::*Counter;  // null: counts nothing
  std::string_view Label;                  // in the search log and the command line's counters
  std::string_view JsonKey;
  bool TSearchSnapshot::*Enabled;  // the option that applies it; null: always applied
  // Ties in the advice keep this order: the panel's, the last-base rules first, each criterion's bounds
  // before its option.
  std::uint8_t AdviceOrder;
  TRelaxScope Scope;
  // Each bound one step wider, then the option off; unused rows have Way None.
  std::array<TRelaxRow, 3> Relaxations;
  // False for a criterion added after the counters' reports were fixed: they show it only when the
  // search applied it, so reports without it stay as they were.
  bool ReportedWhenOff = true;
};

namespace criteria {

using C = TSearchCounters;
using S = TSearchSnapshot;
using W = TRelaxWay;

constexpr TRelaxRow Off(std::string_view key) { return {ParamAt(key), W::Off}; }
constexpr TRelaxRow Down(std::string_view key) { return {ParamAt(key), W::Down}; }
constexpr TRelaxRow Up(std::string_view key) { return {ParamAt(key), W::Up}; }

constexpr TCriterionRow Primers(TCriterion id, std::int64_t C::*counter, std::string_view label,
                                std::string_view jsonKey, bool S::*enabled, std::uint8_t adviceOrder,
                                std::array<TRelaxRow, 3> relaxations) {
  const TRelaxScope scope = TRelaxScope::All;
  return {id, TCriterionPhase::Primers, counter, label, jsonKey, enabled, adviceOrder, scope, relaxations};
}

constexpr TCriterionRow Pairs(TCriterion id, std::int64_t C::*counter, std::string_view label,
                              std::string_view jsonKey, bool S::*enabled, std::uint8_t adviceOrder,
                              std::array<TRelaxRow, 3> relaxations, TRelaxScope scope = TRelaxScope::Pairs) {
  return {id, TCriterionPhase::Pairs, counter, label, jsonKey, enabled, adviceOrder, scope, relaxations};
}

constexpr TCriterionRow Strands(TCriterion id, bool S::*enabled, std::uint8_t adviceOrder,
                                std::array<TRelaxRow, 3> relaxations) {
  return {id, TCriterionPhase::Strands, nullptr, "", "", enabled, adviceOrder, TRelaxScope::All, relaxations};
}

}  // namespace criteria

// Adding a criterion is one row here, its counter in TSearchCounters and its test in the candidate
// or pair filters; the log, the command line's counters and JSON, the advice and the merge of the
// threads' counters follow the rows.
inline constexpr std::array<TCriterionRow, 18> kSearchCriteria = [] {
  using namespace criteria;
  using T = TCriterion;
  // Checked against a genome after the other pair filters, on the pairs they accepted; no relaxation
  // row, since the advice's searches leave the genome out.
  TCriterionRow unspecific = Pairs(T::Unspecific, &C::Unspecific, "Products elsewhere in the genome",
                                   "products_elsewhere", &S::CBSpecificityChecked, 15, {});
  unspecific.ReportedWhenOff = false;
  return std::array<TCriterionRow, 18>{
      Primers(T::LastBaseNotGC, &C::LastBaseNotGC, "Last base not G or C", "last_base_not_gc",
              &S::PrimerShouldEndGC, 0, {Off("PrimerShouldEndGC")}),
      Primers(T::LastBaseNotAT, &C::LastBaseNotAT, "Last base not A or T", "last_base_not_at",
              &S::PrimerShouldEndAT, 1, {Off("PrimerShouldEndAT")}),
      Primers(T::TmNotInRange, &C::TmNotInRange, "Tm not in range", "tm_not_in_range",
              &S::CBMeltingTempChecked, 2,
              {Down("PrimerLowestTm"), Up("PrimerHighestTm"), Off("CBMeltingTempChecked")}),
      Primers(T::TailGCNotInRange, &C::TailGCNotInRange, "3'-tail GC% not in range", "tail_gc_not_in_range",
              &S::CB3tailGCChecked, 4,
              {Down("PrimerLowestTailGC"), Up("PrimerHigestTailGC"), Off("CB3tailGCChecked")}),
      Primers(T::GCNotInRange, &C::GCNotInRange, "GC% not in range", "gc_not_in_range",
              &S::CBGCPercentChecked, 3,
              {Down("PrimerLowestGC"), Up("PrimerHighestGC"), Off("CBGCPercentChecked")}),
      Primers(T::TailAnnealing, &C::TailAnnealing, "Primer 3'-tail annealing below limit",
              "tail_annealing_below_limit", &S::CBLowestAcceptedTaildGChecked, 6,
              {Down("PrimerLowestAnnealingTaildG"), Off("CBLowestAcceptedTaildGChecked")}),
      Primers(T::Annealing, &C::Annealing, "Primer annealing below limit", "annealing_below_limit",
              &S::CBLowestAccepteddGChecked, 5,
              {Down("PrimerLowestAnnealingdG"), Off("CBLowestAccepteddGChecked")}),
      Primers(T::AdditionalSites, &C::AdditionalSites, "Additional priming sites", "additional_priming_sites",
              &S::CBUniqPrimer, 12, {Off("CBUniqPrimer")}),
      Primers(T::AdditionalTailSites, &C::AdditionalTailSites, "Additional tail priming sites",
              "additional_tail_priming_sites", &S::CBUniqTail, 13, {Up("UniqTailLength"), Off("CBUniqTail")}),

      Pairs(T::ProductShorter, &C::ProductShorter, "Product shorter than limit", "product_shorter_than_limit",
            &S::CBMinPCRLengthChecked, 10, {Down("PCRLowestLength"), Off("CBMinPCRLengthChecked")},
            TRelaxScope::PairsInTwoRegions),
      Pairs(T::ProductLonger, &C::ProductLonger, "Product longer than limit", "product_longer_than_limit",
            &S::CBMaxPCRLengthChecked, 11, {Up("PCRHighestLength"), Off("CBMaxPCRLengthChecked")}),
      Pairs(T::TmDifference, &C::TmDifference, "Tm difference above limit", "tm_difference_above_limit",
            nullptr, 7, {Up("PCRPrimersTmDifference")}),
      Pairs(T::GCDifference, &C::GCDifference, "GC% difference above limit", "gc_difference_above_limit",
            &S::CBGCDifferenceChecked, 9, {Up("PCRPrimersGCDifference"), Off("CBGCDifferenceChecked")}),
      Pairs(T::LengthDifference, &C::LengthDifference, "Length difference above limit",
            "length_difference_above_limit", &S::CBLengthDifferenceChecked, 8,
            {Up("PCRPrimersLengthDifference"), Off("CBLengthDifferenceChecked")}),
      // The primer rows relax the two free-energy limits, which the pair filters read as well.
      Pairs(T::PairTailAnnealing, &C::TailAnnealing, "3'-tail annealing below limit",
            "tail_annealing_below_limit", &S::CBLowestAcceptedTaildGChecked, 6, {}),
      Pairs(T::PairAnnealing, &C::Annealing, "Annealing below limit", "annealing_below_limit",
            &S::CBLowestAccepteddGChecked, 5, {}),
      unspecific,

      // Masks the strands before the primer phases and counts nothing.
      Strands(T::Repeats, &S::CBMonoDiNuclRepeats, 14,
              {Up("MonoDiNuclRepeatLength"), Off("CBMonoDiNuclRepeats")}),
  };
}();

constexpr const TCriterionRow& CriterionRow(TCriterion id) {
  return kSearchCriteria[static_cast<std::size_t>(id)];
}

// Whether the search applied the criterion with these parameters.
constexpr bool Applied(const TCriterionRow& row, const TSearchSnapshot& params) {
  return row.Enabled == nullptr || params.*row.Enabled;
}

// The counted criteria of the primer phases (`pairs` false) or of the pair phase, in the order the
// search tests them: f(row) for each.
template <typename F>
constexpr void ForEachCounted(bool pairs, F&& f) {
  for (const TCriterionRow& row : kSearchCriteria) {
    if (row.Phase == (pairs ? TCriterionPhase::Pairs : TCriterionPhase::Primers)) f(row);
  }
}

namespace criteria {
// Rows follow TCriterion, the primer phases' first: a verdict is the row's index.
constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < kSearchCriteria.size(); ++i) {
    if (static_cast<std::size_t>(kSearchCriteria[i].Id) != i) return false;
    if (i > 0 && kSearchCriteria[i].Phase < kSearchCriteria[i - 1].Phase) return false;
  }
  return true;
}
}  // namespace criteria
static_assert(criteria::RowsInOrder(), "kSearchCriteria rows must follow TCriterion, by phase");

// A candidate's verdict in a primer phase: the TCriterion of the first filter that rejected it, then
// kAccepted; kUnseen for a candidate the search did not examine.
using TVerdict = std::uint8_t;
inline constexpr TVerdict kAccepted = static_cast<TVerdict>(kSearchCriteria.size());
inline constexpr TVerdict kUnseen = kAccepted + 1;
constexpr TVerdict VerdictOf(TCriterion id) { return static_cast<TVerdict>(id); }
// The uniqueness tests come last among the candidate filters and read the whole strands; the filters
// before read the candidate alone.
inline constexpr TVerdict kFirstUniqueness = VerdictOf(TCriterion::AdditionalSites);
inline constexpr TVerdict kPrimerVerdicts = VerdictOf(TCriterion::ProductShorter);

// Counts one rejection by `id` and returns false, for a filter's early return.
inline bool Reject(TSearchCounters& counters, TCriterion id) {
  ++(counters.*CriterionRow(id).Counter);
  return false;
}

}  // namespace vardelo
