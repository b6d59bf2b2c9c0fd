#pragma once

#include <cstdint>

#include "document/primerrecord.h"
#include "search/searchcounters.h"
#include "search/searchinput.h"

namespace vardelo {

// lower.position + lower.length - upper.position, in bp.
std::int64_t PairProduct(const TPrimerRecord& upper, const TPrimerRecord& lower);

// The pair filters in their order, cheap ones first: product bounds (or, with the minimum check off
// and no custom fixed primer, no overlap), Tm, GC% and length difference, then 3'-tail and whole
// cross-annealing. Counts the first that fails and returns false; true when the pair is accepted.
bool PassesPairFilters(const TSearchSnapshot& params, bool customFixed, const TPrimerRecord& upper,
                       const TPrimerRecord& lower, TSearchCounters& counters);

}  // namespace vardelo
