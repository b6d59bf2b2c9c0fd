#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "search/primerpair.h"
#include "search/searchcounters.h"
#include "search/searchinput.h"
#include "tile/tilescheme.h"
#include "tile/tilesettings.h"

namespace vardelo {

// One window of the walk: where the upper primer may lie and how far the template reaches, 0-based
// half-open on the reference.
struct TTileWindow {
  std::int64_t ZoneStart = 0;
  std::int64_t ZoneEnd = 0;
  std::int64_t TemplateEnd = 0;
};

struct TWindowPairs {
  std::vector<TPrimerPair> Pairs;    // positions on the reference, 1-based as the search gives them
  TSearchSnapshot Params;            // the parameters that found them, relaxed or not
  std::vector<std::string> Relaxed;  // each change applied, "KEY FROM -> TO"
  TSearchCounters Counters[3];       // of the search with the parameters as given
  std::vector<TTileAdvice> Advice;   // after that search, when it found no pair
  bool Stopped = false;
};

// Searches `window` of `reference` (upper case, filtered) with the prototype's conditions and `params`
// bounded to the amplicon lengths; keeps the pairs `accept` takes. While none is kept, relaxes one
// field at a time, the advice's best first, within `settings.Bounds` of `params`.
TWindowPairs SearchWindow(std::string_view reference, const TTileWindow& window,
                          const TSearchInput& prototype, const TSearchSnapshot& params,
                          const TTileSettings& settings,
                          const std::function<bool(const TPrimerPair&)>& accept,
                          const std::atomic<bool>* stop = nullptr);

}  // namespace vardelo
