#pragma once

#include <string>

#include "batch/batchtestsupport.h"
#include "settings/searchparameters.h"
#include "tile/tilewalker.h"

namespace vardelo::testing {

// A walk over `reference` with the search's default parameters and the reaction's dimers at 37 °C.
inline TTileInput TileInput(std::string reference, const std::string& prefix = "s") {
  TTileInput input;
  input.Chrom = "ref";
  input.Reference = std::move(reference);
  input.NamePrefix = prefix;
  TSearchParameters params;
  params.SetRangeBound(INT32_MAX);
  input.Params = input.Prototype.Params = params.Snapshot();
  input.Energies = DuplexEnergiesAt(37, input.Prototype.TmConditions());
  return input;
}

}  // namespace vardelo::testing
