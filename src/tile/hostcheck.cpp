#include "tile/hostcheck.h"

#include "insilico/insilicopcr.h"

namespace vardelo {

std::vector<std::pair<std::string, std::string>> SchemePrimers(const TTileScheme& scheme,
                                                               const std::string& prefix) {
  std::vector<std::pair<std::string, std::string>> primers;
  for (std::size_t k = 0; k < scheme.Amplicons.size(); ++k) {
    const std::string name = prefix + "_" + std::to_string(k + 1);
    primers.emplace_back(name + "_LEFT", scheme.Amplicons[k].UpperSequence);
    primers.emplace_back(name + "_RIGHT", scheme.Amplicons[k].LowerSequence);
  }
  return primers;
}

std::vector<TExtraProduct> HostProducts(const std::string& hostPath, const TTileScheme& scheme,
                                        const std::string& prefix, const TTmConditions& conditions,
                                        const std::atomic<bool>* stop) {
  std::vector<TInSilicoPrimer> primers;
  for (auto& [name, sequence] : SchemePrimers(scheme, prefix)) primers.push_back({name, sequence});
  if (primers.empty()) return {};
  const TInSilicoResult result =
      RunInSilicoPcr(hostPath, primers, TBindingRules{}, conditions, nullptr, stop);
  std::vector<TExtraProduct> extra;
  const auto poolOf = [&](std::uint32_t primer) { return scheme.Amplicons[primer / 2].Pool; };
  for (const TProduct& product : result.Products) {
    const int pool = poolOf(product.Forward.Primer);
    // Primers of different pools never meet in a tube.
    if (pool != poolOf(product.Reverse.Primer)) continue;
    extra.push_back({pool, result.RecordNames[product.Record], std::int64_t(product.Start()),
                     std::int64_t(product.End()), primers[product.Forward.Primer].Name,
                     primers[product.Reverse.Primer].Name});
  }
  return extra;
}

TTileScheme TileWithHost(TTileInput input, const std::string& hostPath, const TTmConditions& conditions,
                         int rounds, const std::atomic<bool>* stop, const TTileWalker::TProgress& progress) {
  TTileScheme scheme;
  for (int round = 0; round < std::max(rounds, 1); ++round) {
    scheme = TTileWalker(input).Walk(stop, progress);
    if (hostPath.empty() || scheme.Stopped) return scheme;
    scheme.ExtraProducts = HostProducts(hostPath, scheme, input.NamePrefix, conditions, stop);
    if (scheme.ExtraProducts.empty()) return scheme;
    const std::vector<std::pair<std::string, std::string>> primers = SchemePrimers(scheme, input.NamePrefix);
    std::size_t before = input.Avoid.size();
    for (const TExtraProduct& product : scheme.ExtraProducts) {
      for (const auto& [name, sequence] : primers) {
        if (name == product.Forward || name == product.Reverse) input.Avoid.insert(sequence);
      }
    }
    if (input.Avoid.size() == before) return scheme;  // nothing new to avoid: another walk would repeat
  }
  return scheme;
}

}  // namespace vardelo
