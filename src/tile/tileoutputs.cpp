#include "tile/tileoutputs.h"

#include <algorithm>
#include <cstdio>

#include "panel/ordersheet.h"
#include "panel/primertable.h"
#include "search/searchcriteria.h"

namespace vardelo {

namespace {

std::string Number(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Name(const std::string& prefix, std::size_t index) {
  return prefix + "_" + std::to_string(index + 1);
}

// "name=count" of every criterion that discarded something in the gap's search, by phase.
std::string CounterText(const TTileGap& gap) {
  static constexpr const char* kPhases[3] = {"upper", "lower", "pairs"};
  std::string text;
  for (int phase = 0; phase < 3; ++phase) {
    const TSearchCounters& c = gap.Counters[phase];
    text += std::string("    ") + kPhases[phase] + ": " + std::to_string(c.TotalActual) + " examined, " +
            std::to_string(c.Accepted) + " accepted";
    for (const TCriterionRow& row : kSearchCriteria) {
      const bool applies = (row.Phase == TCriterionPhase::Pairs) == (phase == 2);
      if (row.Counter == nullptr || !applies || c.*row.Counter == 0) continue;
      text += "; " + std::string(row.Label) + " " + std::to_string(c.*row.Counter);
    }
    text += "\n";
  }
  return text;
}

}  // namespace

TPrimerSet TilePrimerSet(const TTileScheme& scheme, const std::string& prefix) {
  TPrimerSet set;
  for (std::size_t k = 0; k < scheme.Amplicons.size(); ++k) {
    const TTileAmplicon& a = scheme.Amplicons[k];
    TSetPair pair;
    pair.name = Name(prefix, k);
    pair.pool = a.Pool;
    pair.amplicon = TRecordSpan{scheme.Chrom, a.Start, a.End};
    pair.primers.push_back({pair.name + "_LEFT", a.UpperSequence, TPrimerSide::Upper, false,
                            TRecordSpan{scheme.Chrom, a.Start, a.InsertStart}});
    pair.primers.push_back({pair.name + "_RIGHT", a.LowerSequence, TPrimerSide::Lower, false,
                            TRecordSpan{scheme.Chrom, a.InsertEnd, a.End}});
    set.pairs.push_back(std::move(pair));
  }
  set.NumberPools(scheme.Pools);
  return set;
}

std::string AmpliconBed(const TTileScheme& scheme, const std::string& prefix) {
  std::string bed;
  for (std::size_t k = 0; k < scheme.Amplicons.size(); ++k) {
    const TTileAmplicon& a = scheme.Amplicons[k];
    bed += scheme.Chrom + "\t" + std::to_string(a.Start) + "\t" + std::to_string(a.End) + "\t" +
           Name(prefix, k) + "\t" + std::to_string(a.Pool) + "\t+\n";
  }
  return bed;
}

std::string TileTsv(const TTileScheme& scheme, const std::string& prefix) {
  std::string tsv =
      "amplicon\tpool\tchrom\tstart\tend\tlength\tleft_name\tleft_seq\tleft_tm\tleft_gc\tright_name\tright_"
      "seq"
      "\tright_tm\tright_gc\tpenalty\tworst_dimer_dg\tpool_dg\trelaxed\n";
  for (std::size_t k = 0; k < scheme.Amplicons.size(); ++k) {
    const TTileAmplicon& a = scheme.Amplicons[k];
    const TPrimerPair& p = a.Pair.Pair;
    std::string relaxed;
    for (const std::string& change : a.Relaxed) relaxed += (relaxed.empty() ? "" : "; ") + change;
    const std::string name = Name(prefix, k);
    tsv += name + "\t" + std::to_string(a.Pool) + "\t" + scheme.Chrom + "\t" + std::to_string(a.Start + 1) +
           "\t" + std::to_string(a.End) + "\t" + std::to_string(a.End - a.Start) + "\t" + name + "_LEFT\t" +
           a.UpperSequence + "\t" + Number(p.upper.tm, 2) + "\t" + Number(p.upper.gc, 2) + "\t" + name +
           "_RIGHT\t" + a.LowerSequence + "\t" + Number(p.lower.tm, 2) + "\t" + Number(p.lower.gc, 2) + "\t" +
           Number(a.Pair.Penalty, 3) + "\t" +
           Number(a.Pair.WorstDimerDG >= 100 ? 0 : a.Pair.WorstDimerDG, 2) + "\t" + Number(a.PoolDG, 2) +
           "\t" + (relaxed.empty() ? "-" : relaxed) + "\n";
  }
  return tsv;
}

std::vector<TOrderOligo> PoolOligos(const TTileScheme& scheme, const std::string& prefix, int pool) {
  std::vector<TOrderOligo> oligos;
  for (std::size_t k = 0; k < scheme.Amplicons.size(); ++k) {
    const TTileAmplicon& a = scheme.Amplicons[k];
    if (a.Pool != pool) continue;
    oligos.push_back({Name(prefix, k) + "_LEFT", a.UpperSequence});
    oligos.push_back({Name(prefix, k) + "_RIGHT", a.LowerSequence});
  }
  return oligos;
}

TLengthFigures AmpliconLengths(const TTileScheme& scheme) {
  std::vector<std::int64_t> lengths;
  for (const TTileAmplicon& a : scheme.Amplicons) lengths.push_back(a.End - a.Start);
  if (lengths.empty()) return {};
  std::sort(lengths.begin(), lengths.end());
  return {lengths.front(), lengths[lengths.size() / 2], lengths.back()};
}

std::string MismatchText(const TVariantMismatch& mismatch) {
  if (!mismatch.Found) return "no site";
  std::string text;
  for (const int place : mismatch.FromThree) text += (text.empty() ? "" : ", ") + std::to_string(place);
  return text + " from the 3' end" + (mismatch.InSeed ? " (seed)" : "");
}

std::string TileReport(const TTileScheme& scheme, const std::string& prefix, double seconds) {
  std::string r;
  r += "Tiling of " + scheme.Chrom + " (" + std::to_string(scheme.Length) +
       " bases): " + std::to_string(scheme.Amplicons.size()) + " amplicons in " +
       std::to_string(scheme.Pools) + " pools" + (scheme.Stopped ? ", stopped before the end" : "") + "\n";
  const std::int64_t covered = CoveredBases(scheme);
  r += "Coverage: " + std::to_string(covered) + " of " + std::to_string(scheme.Length) +
       " bases inside inserts (" +
       Number(scheme.Length > 0 ? 100.0 * double(covered) / double(scheme.Length) : 0, 1) + " %)";
  if (!scheme.Amplicons.empty()) {
    r += ", bases " + std::to_string(scheme.Amplicons.front().InsertStart + 1) + "-" +
         std::to_string(scheme.Amplicons.back().InsertEnd);
  }
  r += "; " + std::to_string(scheme.Gaps.size()) + (scheme.Gaps.size() == 1 ? " gap\n" : " gaps\n");
  const TLengthFigures lengths = AmpliconLengths(scheme);
  r += "Amplicon lengths: shortest " + std::to_string(lengths.Shortest) + ", median " +
       std::to_string(lengths.Median) + ", longest " + std::to_string(lengths.Longest) + " bp\n";
  for (std::size_t g = 0; g < scheme.Gaps.size(); ++g) {
    const TTileGap& gap = scheme.Gaps[g];
    r += "Gap " + std::to_string(g + 1) + ": ";
    r += gap.End > gap.Start
             ? "bases " + std::to_string(gap.Start + 1) + "-" + std::to_string(gap.End) + " not covered"
             : "inserts overlapping by " + std::to_string(gap.Start - gap.End) + " bases only";
    r += "; no pair with its upper primer in bases " + std::to_string(gap.ZoneStart + 1) + "-" +
         std::to_string(gap.ZoneEnd) + "\n" + CounterText(gap);
    for (std::size_t a = 0; a < gap.Advice.size() && a < 5; ++a) {
      const TTileAdvice& advice = gap.Advice[a];
      r += "    relax " + advice.Key + " " + Number(advice.From, 1) + " -> " + Number(advice.To, 1) + ": +" +
           std::to_string(advice.Pairs) + " pairs\n";
    }
  }
  for (std::size_t k = 0; k < scheme.Amplicons.size(); ++k) {
    for (const std::string& change : scheme.Amplicons[k].Relaxed) {
      r += "Relaxed for " + Name(prefix, k) + ": " + change + "\n";
    }
  }
  for (std::size_t p = 0; p < scheme.WorstCells.size(); ++p) {
    const TPoolCell& cell = scheme.WorstCells[p];
    r += "Pool " + std::to_string(p + 1) + " worst extensible dimer: " +
         (cell.First.empty() ? std::string("none")
                             : Number(cell.DeltaG, 2) + " kcal/mol, " + cell.First + " with " + cell.Second) +
         "\n";
  }
  if (!scheme.Genomes.empty()) {
    std::size_t listed = 0;
    r += "Variant genomes: " + std::to_string(scheme.Genomes.size()) + "\n";
    for (std::size_t k = 0; k < scheme.Amplicons.size(); ++k) {
      const TTileAmplicon& a = scheme.Amplicons[k];
      for (const auto& [side, sites] :
           {std::pair{"_LEFT", &a.UpperVariants}, std::pair{"_RIGHT", &a.LowerVariants}}) {
        for (const TVariantMismatch& site : *sites) {
          r += "  " + Name(prefix, k) + side + " in " + site.Genome + ": " + MismatchText(site) + "\n";
          ++listed;
        }
      }
    }
    if (listed == 0) r += "  every primer matches every genome\n";
  }
  for (const TExtraProduct& extra : scheme.ExtraProducts) {
    r += "Host product in pool " + std::to_string(extra.Pool) + ": " + extra.Forward + " and " +
         extra.Reverse + " on " + extra.Record + " " + std::to_string(extra.Start + 1) + "-" +
         std::to_string(extra.End) + " (" + std::to_string(extra.End - extra.Start) + " bp)\n";
  }
  r += "Time: " + Number(seconds, 2) + " s\n";
  return r;
}

std::vector<std::pair<std::string, std::string>> TileFiles(const TTileScheme& scheme,
                                                           const std::string& outPrefix, double seconds) {
  const std::size_t slash = outPrefix.find_last_of('/');
  const std::string prefix = slash == std::string::npos ? outPrefix : outPrefix.substr(slash + 1);
  std::vector<std::pair<std::string, std::string>> files{
      {outPrefix + ".primer.bed", FormatPrimerBed(TilePrimerSet(scheme, prefix))},
      {outPrefix + ".amplicons.bed", AmpliconBed(scheme, prefix)},
      {outPrefix + ".tsv", TileTsv(scheme, prefix)}};
  for (int pool = 1; pool <= scheme.Pools; ++pool) {
    files.emplace_back(outPrefix + ".pool" + std::to_string(pool) + ".csv",
                       OrderSheetCsv(PoolOligos(scheme, prefix, pool)));
  }
  files.emplace_back(outPrefix + ".report.txt", TileReport(scheme, prefix, seconds));
  return files;
}

}  // namespace vardelo
