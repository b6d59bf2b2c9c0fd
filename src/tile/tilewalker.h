#pragma once

#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "panel/duplexenergies.h"
#include "search/searchinput.h"
#include "tile/tilescheme.h"
#include "tile/tilesettings.h"

namespace vardelo {

class TVariantGenomes;

// A primer a pool holds before the walk starts: one of an earlier record's scheme.
struct TPooledPrimer {
  int Pool = 1;  // 1-based
  std::string Sequence;
  std::string Name;
};

// What a walk over one reference takes.
struct TTileInput {
  std::string Chrom;
  std::string Reference;   // upper case, one letter a base
  std::string NamePrefix;  // amplicon N's primers are NamePrefix_N_LEFT and NamePrefix_N_RIGHT
  TSearchInput Prototype;  // the Tm method, conditions and count limits; no strands
  TSearchSnapshot Params;  // the search's own parameters; the walk sets the regions and lengths
  TTileSettings Settings;
  TDuplexEnergies Energies;                   // the pools' dimers at the reaction's temperature
  const TVariantGenomes* Variants = nullptr;  // null: no variant check
  std::set<std::string> Avoid;                // primer sequences a pair should not use when another fits
  std::size_t FirstNumber = 1;                // the number of the walk's first amplicon
  std::vector<TPooledPrimer> Pooled;          // in the pools' tubes already, weighed like the walk's own
};

// Walks the reference from its start, one amplicon after another: each next upper primer lies in the
// last part of the amplicon before (the inserts overlap by at least Overlap bases) and after the end
// of the last amplicon of its pool, so that amplicons sharing a pool never overlap; pools take turns.
// Among a window's pairs the walk prefers those whose primers are not avoided and match every variant
// genome at the 3' seed, then those without a dimer at Settings.PoolVetoDG with the pool, then (but for
// the first and last window, which prefer the outermost primers) the best fit with the pool's primers,
// then the rank (see ChoosePair); a poor best fit has the window searched over the whole insert before.
// A window without pairs is relaxed; one that still has none is a gap, and the walk starts again after
// it.
class TTileWalker final {
 public:
  // Called after each window with the reference bases passed so far.
  using TProgress = std::function<void(std::int64_t done, std::int64_t total)>;

  explicit TTileWalker(const TTileInput& input) : m_input(input) {}
  TTileScheme Walk(const std::atomic<bool>* stop = nullptr, const TProgress& progress = {});

 private:
  const TTileInput& m_input;
};

}  // namespace vardelo
