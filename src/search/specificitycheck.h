#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/analysismethods.h"
#include "insilico/bindingrules.h"
#include "search/primerpair.h"
#include "search/searchinput.h"
#include "settings/specificitysettings.h"

namespace vardelo {

struct TSpecificityOutcome {
  std::vector<bool> Specific;  // by pair: nothing amplifies but the pair's own product
  std::int64_t Unchecked = 0;  // pairs with a primer no tube takes; they count as specific
  std::int64_t Capped = 0;     // pairs with a primer past the rules' site cap; they count as unspecific
  bool Stopped = false;
};

// Why a search of `input` cannot check specificity as asked (no genome chosen, rules out of bounds, a
// genome file that cannot be read or is not FASTA), or nothing; nothing when the option is off.
std::optional<std::string> SpecificityProblem(const TSearchInput& input);
// The same for the option's settings, before a search is set up.
std::optional<std::string> SpecificityProblem(const TSpecificitySettings& settings);

// Sets each pair's `products` to what its two primers alone amplify from the FASTA file `genome`
// (plain or gzip), all pairs in one pass. A pair whose primer is shorter than the rules' seed or has
// letters other than A, C, G, T keeps -1. `progress` gets the percentage of the file read. Throws
// TFileError for a file that cannot be read, is not FASTA or is a broken gzip.
TSpecificityOutcome CountPairProducts(std::vector<std::unique_ptr<TPrimerPair>>& pairs,
                                      const std::string& genome, const TBindingRules& rules,
                                      const TTmConditions& conditions,
                                      const std::function<void(int)>& progress,
                                      const std::atomic<bool>* stop);

}  // namespace vardelo
