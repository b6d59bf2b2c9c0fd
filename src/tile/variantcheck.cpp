#include "tile/variantcheck.h"

#include <optional>
#include <vector>

#include "insilico/insilicopcr.h"
#include "insilico/primerset.h"
#include "tile/variantgenomes.h"

namespace vardelo {

namespace {

TBindingRules VariantRules() {
  TBindingRules rules;
  rules.TerminalMustPair = false;
  rules.SeedLength = TVariantGenomes::kSeedLength;
  // Two would make every primer's seed index some 600 variants a strand: a site with two seed
  // mismatches is reported as none, which flags the primer all the same.
  rules.SeedMismatches = 1;
  rules.MaxMismatches = TVariantGenomes::kMostMismatches;
  return rules;
}

}  // namespace

std::set<std::string> CheckVariantPrimers(const std::string& path, const TVariantGenomes& genomes,
                                          std::span<TTileScheme> schemes, const TTmConditions& conditions,
                                          const std::atomic<bool>* stop) {
  const TBindingRules rules = VariantRules();
  std::vector<TInSilicoPrimer> primers;
  std::vector<std::vector<TVariantMismatch>*> reports;  // by primer
  for (TTileScheme& scheme : schemes) {
    scheme.Genomes = genomes.Names();
    for (TTileAmplicon& a : scheme.Amplicons) {
      for (auto [sequence, report] :
           {std::pair{&a.UpperSequence, &a.UpperVariants}, std::pair{&a.LowerSequence, &a.LowerVariants}}) {
        report->clear();
        // The seed index takes A, C, G and T only: a primer over other letters keeps the screen's word.
        if (PrimerProblem({{}, *sequence}, rules.SeedLength)) {
          *report = genomes.Mismatches(*sequence);
          continue;
        }
        primers.push_back({{}, *sequence});
        reports.push_back(report);
      }
    }
  }
  std::set<std::string> flagged;
  if (primers.empty()) return flagged;
  std::vector<std::optional<TBindingSite>> best(primers.size());
  const auto onRecord = [&](const std::string& name, std::uint32_t record, std::vector<TBindingSite>& sites) {
    best.assign(primers.size(), std::nullopt);
    for (const TBindingSite& site : sites) {
      std::optional<TBindingSite>& kept = best[site.Primer];
      if (!kept || site.Mismatches < kept->Mismatches) kept = site;
    }
    for (std::size_t p = 0; p < primers.size(); ++p) {
      TVariantMismatch mismatch{name, {}, false, true};
      if (best[p]) {
        if (best[p]->Mismatches == 0) continue;
        // A record the held genomes lack (they were read apart) has no bases to name the places by.
        if (record >= genomes.Count()) continue;
        mismatch = genomes.SiteMismatches(record, primers[p].Sequence, best[p]->Minus, best[p]->Start);
        mismatch.Genome = name;
        if (mismatch.FromThree.empty()) continue;
      }
      if (mismatch.InSeed || !mismatch.Found) flagged.insert(primers[p].Sequence);
      reports[p]->push_back(std::move(mismatch));
    }
  };
  ScanGenome(path, primers, rules, conditions, onRecord, nullptr, stop);
  return flagged;
}

}  // namespace vardelo
