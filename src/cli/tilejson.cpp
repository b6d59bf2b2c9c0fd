#include "cli/tilejson.h"

#include "cli/searchreport.h"
#include "tile/tileoutputs.h"
#include "tile/tilescheme.h"

namespace vardelo::cli {

namespace {

nlohmann::ordered_json VariantsJson(const std::vector<TVariantMismatch>& sites) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const TVariantMismatch& site : sites) {
    list.push_back({{"genome", site.Genome},
                    {"site_found", site.Found},
                    {"from_three_prime", site.FromThree},
                    {"seed", site.InSeed}});
  }
  return list;
}

nlohmann::ordered_json PrimerJson(const std::string& name, const std::string& sequence,
                                  const TPairedPrimer& p, const std::vector<TVariantMismatch>& variants) {
  return {
      {"name", name}, {"seq", sequence}, {"tm", p.tm}, {"gc", p.gc}, {"variants", VariantsJson(variants)}};
}

// One record's scheme: all but the files and the time.
nlohmann::ordered_json RecordJson(const TTileScheme& scheme, const std::string& prefix) {
  nlohmann::ordered_json out;
  out["chrom"] = scheme.Chrom;
  out["length"] = scheme.Length;
  out["pools"] = scheme.Pools;
  out["stopped"] = scheme.Stopped;
  const std::int64_t covered = CoveredBases(scheme);
  out["coverage"] = {{"covered", covered},
                     {"fraction", scheme.Length > 0 ? double(covered) / double(scheme.Length) : 0.0},
                     {"gaps", scheme.Gaps.size()}};
  nlohmann::ordered_json amplicons = nlohmann::ordered_json::array();
  for (std::size_t k = 0; k < scheme.Amplicons.size(); ++k) {
    const TTileAmplicon& a = scheme.Amplicons[k];
    const std::string name = AmpliconName(scheme, prefix, k);
    amplicons.push_back(
        {{"name", name},
         {"pool", a.Pool},
         {"start", a.Start},
         {"end", a.End},
         {"insert_start", a.InsertStart},
         {"insert_end", a.InsertEnd},
         {"left", PrimerJson(name + "_LEFT", a.UpperSequence, a.Pair.Pair.upper, a.UpperVariants)},
         {"right", PrimerJson(name + "_RIGHT", a.LowerSequence, a.Pair.Pair.lower, a.LowerVariants)},
         {"penalty", a.Pair.Penalty},
         {"pool_dg", a.PoolDG},
         {"relaxed", a.Relaxed}});
  }
  out["amplicons"] = amplicons;
  nlohmann::ordered_json gaps = nlohmann::ordered_json::array();
  static constexpr const char* kPhaseKeys[] = {"upper", "lower", "pairs"};
  for (const TTileGap& gap : scheme.Gaps) {
    nlohmann::ordered_json counters = nlohmann::ordered_json::object();
    for (int phase = 0; phase < 3; ++phase) {
      counters[kPhaseKeys[phase]] = PhaseCountersJson(static_cast<TSearchPhase>(phase), gap.Counters[phase]);
    }
    nlohmann::ordered_json advice = nlohmann::ordered_json::array();
    for (const TTileAdvice& a : gap.Advice) {
      advice.push_back({{"key", a.Key}, {"from", a.From}, {"to", a.To}, {"pairs", a.Pairs}});
    }
    gaps.push_back({{"start", gap.Start},
                    {"end", gap.End},
                    {"zone_start", gap.ZoneStart},
                    {"zone_end", gap.ZoneEnd},
                    {"counters", counters},
                    {"advice", advice}});
  }
  out["gaps"] = gaps;
  nlohmann::ordered_json cells = nlohmann::ordered_json::array();
  for (std::size_t p = 0; p < scheme.WorstCells.size(); ++p) {
    const TPoolCell& cell = scheme.WorstCells[p];
    cells.push_back({{"pool", p + 1}, {"dg", cell.DeltaG}, {"first", cell.First}, {"second", cell.Second}});
  }
  out["worst_cells"] = cells;
  out["genomes"] = scheme.Genomes;
  nlohmann::ordered_json extra = nlohmann::ordered_json::array();
  for (const TExtraProduct& product : scheme.ExtraProducts) {
    extra.push_back({{"pool", product.Pool},
                     {"record", product.Record},
                     {"start", product.Start},
                     {"end", product.End},
                     {"forward", product.Forward},
                     {"reverse", product.Reverse}});
  }
  out["host_products"] = extra;
  return out;
}

}  // namespace

nlohmann::ordered_json TileJson(std::span<const TTileScheme> schemes, const std::string& prefix,
                                const std::vector<std::string>& files, double seconds) {
  nlohmann::ordered_json out;
  if (schemes.size() == 1) {
    out = RecordJson(schemes.front(), prefix);
  } else {
    out["records"] = nlohmann::ordered_json::array();
    for (const TTileScheme& scheme : schemes) out["records"].push_back(RecordJson(scheme, prefix));
  }
  out["files"] = files;
  out["seconds"] = seconds;
  return out;
}

}  // namespace vardelo::cli
