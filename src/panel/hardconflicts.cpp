#include "panel/hardconflicts.h"

#include <algorithm>
#include <tuple>

namespace vardelo {

std::vector<THardConflict> OverlappingAmplicons(const TPrimerSet& set) {
  std::vector<int> placed;
  for (std::size_t i = 0; i < set.pairs.size(); ++i) {
    if (set.pairs[i].amplicon) placed.push_back(int(i));
  }
  const auto span = [&](int i) -> const TRecordSpan& { return *set.pairs[std::size_t(i)].amplicon; };
  std::stable_sort(placed.begin(), placed.end(), [&](int a, int b) {
    return std::tie(span(a).chrom, span(a).start) < std::tie(span(b).chrom, span(b).start);
  });
  std::vector<THardConflict> conflicts;
  for (std::size_t k = 0; k < placed.size(); ++k) {
    const TRecordSpan& first = span(placed[k]);
    for (std::size_t m = k + 1; m < placed.size(); ++m) {
      const TRecordSpan& second = span(placed[m]);
      if (second.chrom != first.chrom || second.start >= first.end) break;
      // Half-open spans: touching amplicons do not overlap.
      if (second.end <= second.start || first.end <= first.start) continue;
      conflicts.push_back(
          {std::min(placed[k], placed[m]), std::max(placed[k], placed[m]), "overlapping amplicons"});
    }
  }
  std::sort(conflicts.begin(), conflicts.end(), [](const THardConflict& a, const THardConflict& b) {
    return std::tie(a.pairA, a.pairB) < std::tie(b.pairA, b.pairB);
  });
  return conflicts;
}

}  // namespace vardelo
