#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "search/searchinput.h"
#include "search/searchobserver.h"

namespace vardelo {
class TPrimerPairList;
}

namespace vardelo::cli {

// What a finished or interrupted search leaves for the output: the reports of the phases that ran to
// their end (an interrupted phase has none) and the pairs accepted so far.
struct TSearchOutcome {
  std::string FileName;
  std::int64_t SequenceLength = 0;
  // As set before the search; each report holds the ones it applied.
  TSearchSnapshot Params = DefaultSearchSnapshot();
  std::int32_t PrimerCountLimit = 0;
  std::int32_t PrimerPairCountLimit = 0;
  std::vector<TSearchReport> Reports;
  const TPrimerPairList* Pairs = nullptr;
  bool Canceled = false;
};

// The per-phase counters under the log's labels, with the discard lines the log shows.
std::string CountersText(const TSearchOutcome& outcome);
// The pair list with the list view's columns, one row per pair, aligned for the terminal.
std::string PairsText(const TPrimerPairList& pairs);
// The same table as tab-separated values with a header line (LF line ends).
std::string PairsTsv(const TPrimerPairList& pairs);
// One phase's counters under the keys of OutcomeJson; a criterion reported only when applied follows
// `params`.
nlohmann::ordered_json PhaseCountersJson(TSearchPhase phase, const TSearchCounters& counters,
                                         const TSearchSnapshot& params = DefaultSearchSnapshot());
// Counters, parameters and pairs with unrounded values.
nlohmann::ordered_json OutcomeJson(const TSearchOutcome& outcome);

}  // namespace vardelo::cli
