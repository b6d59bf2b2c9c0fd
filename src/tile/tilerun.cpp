/*
 * Drives whole tiling runs. Each round walks every record in turn with TTileWalker, then checks
 * the chosen primers against variant genomes and a host. Primers found wanting go into input.Avoid
 * for the next walk. The input, taken by value, carries state across records and rounds:
 * FirstNumber and Pooled are rebuilt each walk, while Avoid only grows.
 */
#include "tile/tilerun.h"

#include <map>
#include <set>
#include <utility>

#include "tile/hostcheck.h"
#include "tile/variantcheck.h"

namespace vardelo {

namespace {

// One walk over every record.
std::vector<TTileScheme> WalkRecords(TTileInput& input, std::vector<TTileRecord>& records,
                                     const std::atomic<bool>* stop, const TTileWalker::TProgress& progress) {
  // Progress counts bases over all records, so it does not restart with each record.
  std::int64_t total = 0;
  for (const TTileRecord& record : records) total += std::int64_t(record.Bases.size());
  std::vector<TTileScheme> schemes;
  // Numbering and pooled primers restart with each walk; Avoid is kept.
  input.FirstNumber = 1;
  input.Pooled.clear();
  std::int64_t offset = 0;
  for (TTileRecord& record : records) {
    input.Chrom = record.Name;
    // The bases are swapped in and back out instead of copied, which leaves `records` as given
    // after the walk.
    input.Reference.swap(record.Bases);
    TTileScheme scheme = TTileWalker(input).Walk(stop, [&](std::int64_t done, std::int64_t) {
      if (progress) progress(offset + done, total);
    });
    input.Reference.swap(record.Bases);
    offset += std::int64_t(record.Bases.size());
    for (std::size_t k = 0; k < scheme.Amplicons.size(); ++k) {
      const TTileAmplicon& a = scheme.Amplicons[k];
      const std::string name = AmpliconName(scheme, input.NamePrefix, k);
      // Each record's primers join Pooled, so the next record's walk weighs its pairs against
      // them.
      input.Pooled.push_back({a.Pool, a.UpperSequence, name + "_LEFT"});
      input.Pooled.push_back({a.Pool, a.LowerSequence, name + "_RIGHT"});
    }
    input.FirstNumber += scheme.Amplicons.size();
    schemes.push_back(std::move(scheme));
    // A stopped walk ends the run, and its scheme is kept as the last one.
    if (schemes.back().Stopped) break;
  }
  return schemes;
}

// Adds the primers of the pools' extra products on the host to those to avoid, and gives each product
// to the scheme of its forward primer.
void AvoidExtraProducts(const TTileChecks& checks, TTileInput& input, std::vector<TTileScheme>& schemes,
                        const std::atomic<bool>* stop) {
  const std::vector<TExtraProduct> extra =
      HostProducts(checks.HostPath, schemes, input.NamePrefix, checks.Conditions, stop);
  // emplace keeps the first scheme for a name met twice.
  std::map<std::string, std::pair<std::string, std::size_t>> primers;  // by name: sequence, scheme
  for (std::size_t s = 0; s < schemes.size(); ++s) {
    for (auto& [name, sequence] : SchemePrimers({&schemes[s], 1}, input.NamePrefix)) {
      primers.emplace(std::move(name), std::pair{std::move(sequence), s});
    }
  }
  for (const TExtraProduct& product : extra) {
    // at() throws std::out_of_range if a product names a primer that no scheme holds.
    input.Avoid.insert(primers.at(product.Forward).first);
    input.Avoid.insert(primers.at(product.Reverse).first);
    schemes[primers.at(product.Forward).second].ExtraProducts.push_back(product);
  }
}

}  // namespace

std::vector<TTileScheme> TileRecords(TTileInput input, std::vector<TTileRecord>& records,
                                     const TTileChecks& checks, const std::atomic<bool>* stop,
                                     const TTileWalker::TProgress& progress) {
  std::vector<TTileScheme> schemes;
  // There is at least one walk even when Rounds is 0 or less.
  for (int round = 0; round < std::max(checks.Rounds, 1); ++round) {
    schemes = WalkRecords(input, records, stop, progress);
    // Empty or stopped results are returned without any checks.
    if (schemes.empty() || schemes.back().Stopped) return schemes;
    const std::size_t before = input.Avoid.size();
    if (input.Variants != nullptr && !checks.GenomesPath.empty()) {
      const std::set<std::string> flagged =
          CheckVariantPrimers(checks.GenomesPath, *input.Variants, schemes, checks.Conditions, stop);
      input.Avoid.insert(flagged.begin(), flagged.end());
    }
    if (!checks.HostPath.empty()) AvoidExtraProducts(checks, input, schemes, stop);
    // Nothing new to avoid: another walk would repeat this one.
    if (input.Avoid.size() == before) return schemes;
  }
  // When the rounds run out, the schemes carry the last checks' findings, but the primers those
  // checks added to Avoid were never walked around.
  return schemes;
}

TTileScheme TileWithHost(TTileInput input, const std::string& hostPath, const TTmConditions& conditions,
                         int rounds, const std::atomic<bool>* stop, const TTileWalker::TProgress& progress) {
  // The reference is moved into the one record. The checks get an empty GenomesPath, so no variant
  // check runs.
  std::vector<TTileRecord> records{{input.Chrom, std::move(input.Reference)}};
  std::vector<TTileScheme> schemes =
      TileRecords(std::move(input), records, {hostPath, conditions, {}, rounds}, stop, progress);
  // An empty result gives a default scheme.
  return schemes.empty() ? TTileScheme{} : std::move(schemes.front());
}

}  // namespace vardelo
