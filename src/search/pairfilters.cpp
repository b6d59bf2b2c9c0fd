#include "search/pairfilters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/dimers.h"

namespace vardelo {

namespace {

std::string_view LastBases(std::string_view text, std::int64_t n) {
  return n < static_cast<std::int64_t>(text.size()) ? text.substr(text.size() - std::max<std::int64_t>(n, 0))
                                                    : text;
}

}  // namespace

std::int64_t PairProduct(const TPrimerRecord& upper, const TPrimerRecord& lower) {
  return static_cast<std::int64_t>(lower.position) + lower.length - upper.position;
}

bool PassesPairFilters(const TSearchSnapshot& params, bool customFixed, const TPrimerRecord& u,
                       const TPrimerRecord& l, TSearchCounters& c) {
  const std::int64_t product = PairProduct(u, l);
  if (params.CBMinPCRLengthChecked) {
    if (!(product > params.PCRLowestLength)) {
      ++c.ProductShorter;
      return false;
    }
  } else if (!customFixed && !(product > static_cast<std::int64_t>(u.length) + l.length)) {
    // The primers must neither overlap nor abut.
    ++c.ProductShorter;
    return false;
  }
  if (params.CBMaxPCRLengthChecked && !(product < params.PCRHighestLength)) {
    ++c.ProductLonger;
    return false;
  }
  if (!(std::fabs(u.tm - l.tm) <= params.PCRPrimersTmDifference)) {
    ++c.TmDifference;
    return false;
  }
  if (params.CBGCDifferenceChecked && !(std::fabs(u.gc - l.gc) <= params.PCRPrimersGCDifference)) {
    ++c.GCDifference;
    return false;
  }
  if (params.CBLengthDifferenceChecked &&
      !(std::abs(static_cast<std::int64_t>(u.length) - l.length) <= params.PCRPrimersLengthDifference)) {
    ++c.LengthDifference;
    return false;
  }
  if (params.CBLowestAcceptedTaildGChecked) {
    const float limit = params.PrimerLowestAnnealingTaildG;
    const std::int64_t d = params.PrimerTaildGLength;
    if (!(QuickDimerDeltaG(LastBases(u.sequence, d), l.sequence, limit) >= limit) ||
        !(QuickDimerDeltaG(LastBases(l.reversed, d), u.reversed, limit) >= limit)) {
      ++c.TailAnnealing;
      return false;
    }
  }
  if (params.CBLowestAccepteddGChecked) {
    const float limit = params.PrimerLowestAnnealingdG;
    if (!(QuickDimerDeltaG(u.sequence, l.sequence, limit) >= limit)) {
      ++c.Annealing;
      return false;
    }
  }
  return true;
}

}  // namespace vardelo
