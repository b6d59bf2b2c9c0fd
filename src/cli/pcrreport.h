#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "core/analysismethods.h"
#include "insilico/bindingrules.h"
#include "insilico/insilicopcr.h"
#include "insilico/primerset.h"

namespace vardelo::cli {

// What `pcr` reports on: the run's inputs beside its result.
struct TPcrReport {
  std::string Genome;
  std::vector<TInSilicoPrimer> Primers;
  TBindingRules Rules;
  TTmConditions Conditions;
  TInSilicoResult Result;
};

// The text report: the genome, conditions and rules, one line per product, the primers without a site.
std::string PcrText(const TPcrReport& report);
// The same, structured; positions 1-based inclusive as in the text.
nlohmann::json PcrJson(const TPcrReport& report);
// The products as BED: 0-based start, end past the last base, name "FORWARD_REVERSE", score 1000
// for a likely product and 500 for a possible one, no strand.
std::string PcrBed(const TPcrReport& report);

}  // namespace vardelo::cli
