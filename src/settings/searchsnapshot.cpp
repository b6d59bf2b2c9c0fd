#include "settings/searchsnapshot.h"

#include <cmath>

#include "settings/searchparameters.h"

namespace vardelo {

void SetSnapshotField(TSearchSnapshot& snapshot, const TSnapshotField& field, double value) {
  if (const auto* whole = std::get_if<std::int32_t TSearchSnapshot::*>(&field)) {
    snapshot.*(*whole) = static_cast<std::int32_t>(std::trunc(value));
  } else if (const auto* single = std::get_if<float TSearchSnapshot::*>(&field)) {
    snapshot.*(*single) = static_cast<float>(value);
  } else if (const auto* option = std::get_if<bool TSearchSnapshot::*>(&field)) {
    snapshot.*(*option) = value != 0;
  }
}

double SnapshotFieldValue(const TSearchSnapshot& snapshot, const TSnapshotField& field) {
  if (const auto* whole = std::get_if<std::int32_t TSearchSnapshot::*>(&field)) return snapshot.*(*whole);
  if (const auto* single = std::get_if<float TSearchSnapshot::*>(&field)) return snapshot.*(*single);
  if (const auto* option = std::get_if<bool TSearchSnapshot::*>(&field)) return snapshot.*(*option) ? 1 : 0;
  return 0;
}

TSearchSnapshot DefaultSearchSnapshot() {
  TSearchSnapshot snapshot;
  for (const TParamInfo& info : TSearchParameters::Table())
    SetSnapshotField(snapshot, info.Field, info.Default);
  return snapshot;
}

}  // namespace vardelo
