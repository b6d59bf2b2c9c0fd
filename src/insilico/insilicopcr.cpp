#include "insilico/insilicopcr.h"

#include "fileio/fileerror.h"
#include "insilico/fastareadahead.h"
#include "insilico/fastastream.h"
#include "insilico/recordscanner.h"
#include "insilico/seedindex.h"

namespace vardelo {

namespace {

constexpr std::size_t kChunkBases = std::size_t{1} << 20;

}  // namespace

std::optional<std::string> GenomeFileProblem(const std::string& genomePath) {
  try {
    TFastaStream genome(genomePath);
    std::string name;
    if (!genome.NextRecord(name)) return genomePath + ": Not a FASTA file";
  } catch (const TFileError& error) {
    return error.what();
  }
  return std::nullopt;
}

TGenomePass ScanGenome(const std::string& genomePath, const std::vector<TInSilicoPrimer>& primers,
                       const TBindingRules& rules, const TTmConditions& conditions,
                       const TRecordSites& onRecord, TInSilicoObserver* observer,
                       const std::atomic<bool>* stop) {
  TFastaReadAhead genome(genomePath, kChunkBases);
  const TSeedIndex index(primers, rules);
  TRecordScanner scanner(primers, index, rules, conditions);
  TGenomePass pass;
  std::string name;
  std::uint32_t record = 0;
  std::vector<TBindingSite> sites;
  TFastaChunk chunk;
  for (;;) {
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
      pass.Stopped = true;
      break;
    }
    if (!genome.Next(chunk)) break;
    if (chunk.StartsRecord) {
      name = chunk.Name;
      record = static_cast<std::uint32_t>(pass.Records++);
      scanner.Reset();
      sites.clear();
    }
    scanner.Buffer().append(chunk.Bases);
    pass.Bases += chunk.Bases.size();
    scanner.Scan(chunk.EndsRecord, sites);
    if (observer != nullptr) observer->Progressed(chunk.BytesRead, genome.FileSize());
    if (chunk.EndsRecord) onRecord(name, record, sites);
  }
  pass.CappedPrimers = scanner.CappedPrimers();
  return pass;
}

TInSilicoResult RunInSilicoPcr(const std::string& genomePath, const std::vector<TInSilicoPrimer>& primers,
                               const TBindingRules& rules, const TTmConditions& conditions,
                               TInSilicoObserver* observer, const std::atomic<bool>* stop) {
  TInSilicoResult result;
  result.SiteCounts.assign(primers.size(), 0);
  const auto onRecord = [&](const std::string& name, std::uint32_t, std::vector<TBindingSite>& sites) {
    for (const TBindingSite& site : sites) ++result.SiteCounts[site.Primer];
    std::vector<TProduct> products =
        FindProducts(sites, static_cast<std::uint32_t>(result.RecordNames.size()), rules);
    if (products.empty()) return;
    result.RecordNames.push_back(name);
    result.Products.insert(result.Products.end(), products.begin(), products.end());
  };
  const TGenomePass pass = ScanGenome(genomePath, primers, rules, conditions, onRecord, observer, stop);
  result.Records = pass.Records;
  result.Bases = pass.Bases;
  result.Stopped = pass.Stopped;
  result.CappedPrimers = pass.CappedPrimers;
  return result;
}

}  // namespace vardelo
