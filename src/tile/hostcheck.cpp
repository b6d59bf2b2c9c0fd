#include "tile/hostcheck.h"

#include "insilico/insilicopcr.h"

namespace vardelo {

std::vector<std::pair<std::string, std::string>> SchemePrimers(std::span<const TTileScheme> schemes,
                                                               const std::string& prefix) {
  std::vector<std::pair<std::string, std::string>> primers;
  for (const TTileScheme& scheme : schemes) {
    for (std::size_t k = 0; k < scheme.Amplicons.size(); ++k) {
      const std::string name = AmpliconName(scheme, prefix, k);
      primers.emplace_back(name + "_LEFT", scheme.Amplicons[k].UpperSequence);
      primers.emplace_back(name + "_RIGHT", scheme.Amplicons[k].LowerSequence);
    }
  }
  return primers;
}

std::vector<TExtraProduct> HostProducts(const std::string& hostPath, std::span<const TTileScheme> schemes,
                                        const std::string& prefix, const TTmConditions& conditions,
                                        const std::atomic<bool>* stop) {
  std::vector<TInSilicoPrimer> primers;
  std::vector<int> pools;  // by primer
  for (auto& [name, sequence] : SchemePrimers(schemes, prefix)) primers.push_back({name, sequence});
  for (const TTileScheme& scheme : schemes) {
    for (const TTileAmplicon& amplicon : scheme.Amplicons) pools.insert(pools.end(), 2, amplicon.Pool);
  }
  if (primers.empty()) return {};
  const TInSilicoResult result =
      RunInSilicoPcr(hostPath, primers, TBindingRules{}, conditions, nullptr, stop);
  std::vector<TExtraProduct> extra;
  for (const TProduct& product : result.Products) {
    const int pool = pools[product.Forward.Primer];
    // Primers of different pools never meet in a tube.
    if (pool != pools[product.Reverse.Primer]) continue;
    extra.push_back({pool, result.RecordNames[product.Record], std::int64_t(product.Start()),
                     std::int64_t(product.End()), primers[product.Forward.Primer].Name,
                     primers[product.Reverse.Primer].Name});
  }
  return extra;
}

}  // namespace vardelo
