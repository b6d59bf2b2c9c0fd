#include "search/pairfilters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/dimers.h"
#include "search/searchcriteria.h"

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
      return Reject(c, TCriterion::ProductShorter);
    }
  } else if (!customFixed && !(product > static_cast<std::int64_t>(u.length) + l.length)) {
    // The primers must neither overlap nor abut.
    return Reject(c, TCriterion::ProductShorter);
  }
  if (params.CBMaxPCRLengthChecked && !(product < params.PCRHighestLength)) {
    return Reject(c, TCriterion::ProductLonger);
  }
  if (!(std::fabs(u.tm - l.tm) <= params.PCRPrimersTmDifference)) {
    return Reject(c, TCriterion::TmDifference);
  }
  if (params.CBGCDifferenceChecked && !(std::fabs(u.gc - l.gc) <= params.PCRPrimersGCDifference)) {
    return Reject(c, TCriterion::GCDifference);
  }
  if (params.CBLengthDifferenceChecked &&
      !(std::abs(static_cast<std::int64_t>(u.length) - l.length) <= params.PCRPrimersLengthDifference)) {
    return Reject(c, TCriterion::LengthDifference);
  }
  if (params.CBLowestAcceptedTaildGChecked) {
    const float limit = params.PrimerLowestAnnealingTaildG;
    const std::int64_t d = params.PrimerTaildGLength;
    if (!(QuickDimerDeltaG(LastBases(u.sequence, d), l.sequence, limit) >= limit) ||
        !(QuickDimerDeltaG(LastBases(l.reversed, d), u.reversed, limit) >= limit)) {
      return Reject(c, TCriterion::PairTailAnnealing);
    }
  }
  if (params.CBLowestAccepteddGChecked) {
    const float limit = params.PrimerLowestAnnealingdG;
    if (!(QuickDimerDeltaG(u.sequence, l.sequence, limit) >= limit)) {
      return Reject(c, TCriterion::PairAnnealing);
    }
  }
  return true;
}

}  // namespace vardelo
