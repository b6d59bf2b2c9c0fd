#include "insilico/products.h"

#include <algorithm>
#include <tuple>

namespace vardelo {

const char* ProductClassName(TProductClass productClass) {
  return productClass == TProductClass::Likely ? "likely" : "possible";
}

std::vector<TProduct> FindProducts(std::vector<TBindingSite>& sites, std::uint32_t record,
                                   const TBindingRules& rules) {
  std::sort(sites.begin(), sites.end(), [](const TBindingSite& a, const TBindingSite& b) {
    return std::tie(a.Start, a.Minus, a.Primer) < std::tie(b.Start, b.Minus, b.Primer);
  });
  const auto likely = [&rules](const TBindingSite& site) {
    return site.TailMismatches == 0 && site.Mismatches <= rules.LikelyMaxMismatches;
  };
  const std::uint64_t limit = static_cast<std::uint64_t>(rules.MaxProduct);
  std::vector<TProduct> products;
  for (std::size_t f = 0; f < sites.size(); ++f) {
    const TBindingSite& forward = sites[f];
    if (forward.Minus) continue;
    // Reverse sites start at or after the forward one; sorted by start, so stop past the limit.
    for (std::size_t r = f; r < sites.size() && sites[r].Start - forward.Start < limit; ++r) {
      const TBindingSite& reverse = sites[r];
      if (!reverse.Minus) continue;
      const std::uint64_t end = reverse.Start + reverse.Length;
      if (end - forward.Start > limit || end <= forward.ThreePrime()) continue;
      TProduct product{record, forward, reverse, TProductClass::Possible};
      if (likely(forward) && likely(reverse)) product.Class = TProductClass::Likely;
      products.push_back(product);
    }
  }
  std::sort(products.begin(), products.end(), [](const TProduct& a, const TProduct& b) {
    return std::make_tuple(a.Start(), a.End(), a.Forward.Primer, a.Reverse.Primer) <
           std::make_tuple(b.Start(), b.End(), b.Forward.Primer, b.Reverse.Primer);
  });
  return products;
}

}  // namespace vardelo
