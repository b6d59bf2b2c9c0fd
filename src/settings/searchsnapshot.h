#pragma once

#include <cstdint>
#include <variant>

namespace vardelo {

// The search parameters as the search takes them, named by their settings keys. Whole numbers are
// truncated towards zero; the four free-energy and difference limits are single floats. The values
// come from the parameter table: a fresh snapshot is DefaultSearchSnapshot(), a panel's is
// TSearchParameters::Snapshot().
struct TSearchSnapshot {
  std::int32_t PrimerLowestLength{};
  std::int32_t PrimerHighestLength{};
  bool CBMeltingTempChecked{};
  std::int32_t PrimerLowestTm{};  // °C
  std::int32_t PrimerHighestTm{};
  bool CBGCPercentChecked{};
  std::int32_t PrimerLowestGC{};  // %
  std::int32_t PrimerHighestGC{};
  bool CB3tailGCChecked{};
  std::int32_t PrimerLowestTailGC{};  // %
  std::int32_t PrimerHigestTailGC{};
  std::int32_t PrimerTailLength{};
  bool PrimerShouldEndAT{};
  bool PrimerShouldEndGC{};

  bool CBLowestAccepteddGChecked{};
  float PrimerLowestAnnealingdG{};  // kcal/mol
  bool CBLowestAcceptedTaildGChecked{};
  float PrimerLowestAnnealingTaildG{};  // kcal/mol
  std::int32_t PrimerTaildGLength{};

  float PCRPrimersTmDifference{};  // °C, always applied
  bool CBLengthDifferenceChecked{};
  std::int32_t PCRPrimersLengthDifference{};
  bool CBGCDifferenceChecked{};
  float PCRPrimersGCDifference{};  // %

  bool RBBothPrimersChecked{};  // false: RBUpLoPrimersChecked, one region per primer
  std::int32_t PCRStart{};
  std::int32_t PCRStop{};
  std::int32_t PCRUpperStart{};
  std::int32_t PCRUpperStop{};
  std::int32_t PCRLowerStart{};
  std::int32_t PCRLowerStop{};
  bool CBMinPCRLengthChecked{};
  std::int32_t PCRLowestLength{};  // bp
  bool CBMaxPCRLengthChecked{};
  std::int32_t PCRHighestLength{};

  bool CBUniqPrimer{};
  bool CBUniqTail{};
  std::int32_t UniqTailLength{};

  bool CBMonoDiNuclRepeats{};
  std::int32_t MonoDiNuclRepeatLength{};

  // Pairs that amplify anything else from a genome are dropped; the genome and its rules are the
  // search input's, and the panel's table has no row for it.
  bool CBSpecificityChecked{};

  bool operator==(const TSearchSnapshot&) const = default;
};

// The snapshot field a parameter fills; its type says how the value is taken (a whole number
// truncated towards zero, a single float, an option). Empty for a parameter without a field.
using TSnapshotField = std::variant<std::monostate, std::int32_t TSearchSnapshot::*, float TSearchSnapshot::*,
                                    bool TSearchSnapshot::*>;

void SetSnapshotField(TSearchSnapshot& snapshot, const TSnapshotField& field, double value);
// The field's value as SetSnapshotField took it: an option 1 or 0; 0 for an empty field.
double SnapshotFieldValue(const TSearchSnapshot& snapshot, const TSnapshotField& field);

// Every parameter at its table default; the range fields hold those defaults as they are before a
// range bound applies (the regions 1, the product 300 .. 1000).
TSearchSnapshot DefaultSearchSnapshot();

}  // namespace vardelo
