#pragma once

#include <optional>
#include <string>

#include "panel/primerset.h"

namespace vardelo {

// A primer as a design places it: 5'->3' and, when known, its site.
struct TPlacedPrimer {
  std::string sequence;
  std::optional<TRecordSpan> site;
};

// A new pair `name` of primers NAME_LEFT and NAME_RIGHT, without a pool; its amplicon spans both sites
// when both are known on one record.
TSetPair MakeSetPair(const std::string& name, const TPlacedPrimer& upper, const TPlacedPrimer& lower,
                     const std::string& target);

// The name a record's pairs are named after: its last field, so that "gi|4218935|gb|AF074388.1|AF074388|"
// gives "AF074388"; empty when the record has none.
std::string RecordStem(std::string record);

// `stem` when no pair of the set has that name, otherwise the first free of stem_2, stem_3, ...
std::string FreePairName(const TPrimerSet& set, const std::string& stem);

// Why `name` cannot name pair `index` (empty, white space, another pair's name);
// empty when it can.
std::string PairNameProblem(const TPrimerSet& set, int index, const std::string& name);

// Renames pair `index` and the prefix of each of its primers; false (the set unchanged) when
// PairNameProblem objects.
bool RenameSetPair(TPrimerSet& set, int index, const std::string& name);

}  // namespace vardelo
