#include "insilico/tubecheck.h"

#include <algorithm>

namespace vardelo {

bool IsOwnProduct(const TProduct& product, const TTube& tube) {
  return product.Forward.Primer == tube.Upper && product.Reverse.Primer == tube.Lower &&
         product.Forward.Mismatches == 0 && product.Reverse.Mismatches == 0 &&
         (tube.OwnLength < 0 || static_cast<std::int64_t>(product.Length()) == tube.OwnLength);
}

TTubeProducts CountTubeProducts(const std::vector<TProduct>& products, const TTube& tube) {
  TTubeProducts tally;
  tally.Products = static_cast<std::int64_t>(products.size());
  tally.Own = std::any_of(products.begin(), products.end(),
                          [&tube](const TProduct& product) { return IsOwnProduct(product, tube); });
  return tally;
}

TTubeCheck CheckTubes(const std::string& genomePath, const std::vector<TInSilicoPrimer>& primers,
                      const std::vector<TTube>& tubes, const TBindingRules& rules,
                      const TTmConditions& conditions, TInSilicoObserver* observer,
                      const std::atomic<bool>* stop) {
  std::vector<std::vector<std::uint32_t>> tubesOfPrimer(primers.size());
  for (std::uint32_t t = 0; t < tubes.size(); ++t) {
    tubesOfPrimer[tubes[t].Upper].push_back(t);
    if (tubes[t].Lower != tubes[t].Upper) tubesOfPrimer[tubes[t].Lower].push_back(t);
  }
  TTubeCheck check;
  check.Tubes.assign(tubes.size(), {});
  // Most records hold sites of few primers; only the tubes those touch are looked at.
  std::vector<std::vector<TBindingSite>> sitesOfPrimer(primers.size());
  std::vector<std::uint32_t> touchedPrimers;
  std::vector<std::uint32_t> touchedTubes;
  std::vector<bool> tubeTouched(tubes.size(), false);
  std::vector<TBindingSite> tubeSites;
  const auto onRecord = [&](const std::string&, std::uint32_t record, std::vector<TBindingSite>& sites) {
    for (const TBindingSite& site : sites) {
      if (sitesOfPrimer[site.Primer].empty()) touchedPrimers.push_back(site.Primer);
      sitesOfPrimer[site.Primer].push_back(site);
    }
    for (const std::uint32_t primer : touchedPrimers) {
      for (const std::uint32_t t : tubesOfPrimer[primer]) {
        if (!tubeTouched[t]) touchedTubes.push_back(t);
        tubeTouched[t] = true;
      }
    }
    for (const std::uint32_t t : touchedTubes) {
      const TTube& tube = tubes[t];
      tubeSites = sitesOfPrimer[tube.Upper];
      if (tube.Lower != tube.Upper)
        tubeSites.insert(tubeSites.end(), sitesOfPrimer[tube.Lower].begin(), sitesOfPrimer[tube.Lower].end());
      const TTubeProducts found = CountTubeProducts(FindProducts(tubeSites, record, rules), tube);
      check.Tubes[t].Products += found.Products;
      check.Tubes[t].Own = check.Tubes[t].Own || found.Own;
      tubeTouched[t] = false;
    }
    for (const std::uint32_t primer : touchedPrimers) sitesOfPrimer[primer].clear();
    touchedPrimers.clear();
    touchedTubes.clear();
  };
  check.Pass = ScanGenome(genomePath, primers, rules, conditions, onRecord, observer, stop);
  for (const std::uint32_t primer : check.Pass.CappedPrimers)
    for (const std::uint32_t t : tubesOfPrimer[primer]) check.Tubes[t].Capped = true;
  return check;
}

}  // namespace vardelo
