#include "insilico/insilicopcr.h"

#include "insilico/fastastream.h"
#include "insilico/recordscanner.h"
#include "insilico/seedindex.h"

namespace vardelo {

namespace {

constexpr std::size_t kChunkBases = std::size_t{1} << 20;

}  // namespace

TInSilicoResult RunInSilicoPcr(const std::string& genomePath, const std::vector<TInSilicoPrimer>& primers,
                               const TBindingRules& rules, const TTmConditions& conditions,
                               TInSilicoObserver* observer, const std::atomic<bool>* stop) {
  TFastaStream genome(genomePath);
  const TSeedIndex index(primers, rules);
  TRecordScanner scanner(primers, index, rules, conditions);
  TInSilicoResult result;
  result.SiteCounts.assign(primers.size(), 0);
  std::string name;
  std::vector<TBindingSite> sites;
  while (genome.NextRecord(name)) {
    ++result.Records;
    scanner.Reset();
    sites.clear();
    bool more = true;
    while (more) {
      if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
        result.Stopped = true;
        return result;
      }
      const std::size_t before = scanner.Buffer().size();
      more = genome.ReadBases(scanner.Buffer(), kChunkBases);
      result.Bases += scanner.Buffer().size() - before;
      scanner.Scan(!more, sites);
      if (observer != nullptr) observer->Progressed(genome.BytesRead(), genome.FileSize());
    }
    for (const TBindingSite& site : sites) ++result.SiteCounts[site.Primer];
    std::vector<TProduct> products =
        FindProducts(sites, static_cast<std::uint32_t>(result.RecordNames.size()), rules);
    if (products.empty()) continue;
    result.RecordNames.push_back(name);
    result.Products.insert(result.Products.end(), products.begin(), products.end());
  }
  return result;
}

}  // namespace vardelo
