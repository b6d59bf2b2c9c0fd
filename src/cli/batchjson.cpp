#include "cli/batchjson.h"

#include <nlohmann/json.hpp>

#include "batch/batchrunner.h"
#include "batch/batchtarget.h"
#include "cli/searchreport.h"

namespace vardelo::cli {

namespace {

nlohmann::ordered_json PrimerJson(const TPairedPrimer& primer, const std::string& sequence,
                                  std::int64_t position) {
  return {{"sequence", sequence},
          {"position", position},
          {"length", primer.length},
          {"tm", primer.tm},
          {"gc_percent", primer.gc}};
}

}  // namespace

std::string BatchJsonLines(const std::vector<TBatchTarget>& targets,
                           const std::vector<TBatchResult>& results) {
  std::string out;
  for (std::size_t k = 0; k < targets.size() && k < results.size(); ++k) {
    const TBatchTarget& target = targets[k];
    const TBatchResult& result = results[k];
    nlohmann::ordered_json line = {{"index", target.Ordinal + 1},
                                   {"target", target.Name},
                                   {"chrom", target.Chrom},
                                   {"status", result.Status}};
    nlohmann::ordered_json pairs = nlohmann::ordered_json::array();
    for (std::size_t r = 0; r < result.Pairs.size(); ++r) {
      const TRankedPair& ranked = result.Pairs[r];
      const TPrimerPair& pair = ranked.Pair;
      pairs.push_back(
          {{"rank", r + 1},
           {"upper", PrimerJson(pair.upper, pair.upper.sequence, target.Offset + pair.upper.position)},
           {"lower", PrimerJson(pair.lower, pair.lower.reversed,
                                target.Offset + pair.lower.position + pair.lower.length - 1)},
           {"product", pair.productLength},
           {"tm_difference", pair.tmDifference},
           {"gc_difference", pair.gcDifference},
           {"dimer_dg", ranked.WorstDimerDG},
           {"penalty", ranked.Penalty}});
    }
    line["pairs"] = pairs;
    if (result.Searched) {
      static constexpr const char* kPhaseKeys[] = {"upper", "lower", "pairs"};
      nlohmann::ordered_json counters = nlohmann::ordered_json::object();
      for (int phase = 0; phase < 3; ++phase) {
        counters[kPhaseKeys[phase]] =
            PhaseCountersJson(static_cast<TSearchPhase>(phase), result.Counters[phase]);
      }
      line["counters"] = counters;
    }
    // A name need not be UTF-8; bytes that are not become U+FFFD instead of an exception.
    out += line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  }
  return out;
}

}  // namespace vardelo::cli
