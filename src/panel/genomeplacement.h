#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "core/analysismethods.h"
#include "insilico/bindingrules.h"
#include "insilico/insilicopcr.h"
#include "panel/hardconflicts.h"
#include "panel/primerset.h"

namespace vardelo {

// What a genome says about the pairs of a set.
struct TGenomePlacement {
  std::vector<THardConflict> conflicts;  // products made by primers of two pairs, one per two pairs
  std::vector<std::string> warnings;     // pairs without a product of their own, or with more
  bool stopped = false;                  // the pass was stopped; the set is left as it was
};

// One primer of the tube: indices into the set's pairs and that pair's primers.
struct TTubePrimer {
  int pair = 0;
  int primer = 0;
};

// The in-silico PCR of a set's primers as one tube.
struct TSetPcr {
  TInSilicoResult result;
  std::vector<TTubePrimer> tube;  // by the primer index of result's sites
  std::vector<std::string> warnings;
};

// The in-silico PCR of every primer of the set as one tube. Since a product forms between two sites
// whatever else the tube holds, a pool's tube can make no product that this one does not list.
// Primers the PCR cannot take (letters other than A, C, G, T, or shorter than the rules' seed) stay
// out, each with a warning. Throws TFileError for a genome that cannot be read.
TSetPcr RunSetPcr(const TPrimerSet& set, const std::string& genome, const TBindingRules& rules,
                  const TTmConditions& conditions, TInSilicoObserver* observer = nullptr,
                  const std::atomic<bool>* stop = nullptr);

// Places each pair at its own product (its upper primer read rightwards, its lower primer leftwards;
// the first likely such product of its two main primers, else the first possible one): the pair's
// primer sites and amplicon then come from the genome, and a pair without a product of its own has
// none. A product of primers of two pairs is a hard conflict between them; a further product of one
// pair's primers is a warning, as no pooling can part it from itself.
void PlaceOnProducts(TPrimerSet& set, const TSetPcr& pcr, TGenomePlacement& placement);

// RunSetPcr, then PlaceOnProducts unless stopped.
TGenomePlacement PlaceOnGenome(TPrimerSet& set, const std::string& genome, const TBindingRules& rules,
                               const TTmConditions& conditions, TInSilicoObserver* observer = nullptr,
                               const std::atomic<bool>* stop = nullptr);

}  // namespace vardelo
