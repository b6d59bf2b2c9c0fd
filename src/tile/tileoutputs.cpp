/*
 * Turns the tiling schemes of one or more records into the texts of the output files: a primer set
 * for the primer BED, an amplicon BED, a pair table, one order sheet per pool and a plain report.
 * Each writer walks the schemes in order and their amplicons left to right. Each names amplicon k
 * through AmpliconName, so every file names the same amplicon alike. TileFiles runs them all and
 * takes the primer prefix from the last path component of the output prefix.
 */
#include "tile/tileoutputs.h"

#include <algorithm>
#include <cstdio>

#include "panel/ordersheet.h"
#include "panel/primertable.h"
#include "search/searchcriteria.h"

namespace vardelo {

namespace {

// Fixed-point text with `decimals` places, e.g. Number(49.456, 1) gives "49.5".
std::string Number(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// "name=count" of every criterion that discarded something in the gap's search, by phase.
std::string CounterText(const TTileGap& gap) {
  // Index 0, 1 and 2 name the gap's Counters[0..2].
  static constexpr const char* kPhases[3] = {"upper", "lower", "pairs"};
  std::string text;
  for (int phase = 0; phase < 3; ++phase) {
    const TSearchCounters& c = gap.Counters[phase];
    text += std::string("    ") + kPhases[phase] + ": " + std::to_string(c.TotalActual) + " examined, " +
            std::to_string(c.Accepted) + " accepted";
    for (const TCriterionRow& row : kSearchCriteria) {
      // Criteria of the pairs phase are listed only under the third phase, and every other
      // criterion only under the first two.
      const bool applies = (row.Phase == TCriterionPhase::Pairs) == (phase == 2);
      // Rows without a counter member and counters at zero are left out; c.*row.Counter reads the
      // member the row points to.
      if (row.Counter == nullptr || !applies || c.*row.Counter == 0) continue;
      text += "; " + std::string(row.Label) + " " + std::to_string(c.*row.Counter);
    }
    text += "\n";
  }
  return text;
}

}  // namespace

TPrimerSet TilePrimerSet(std::span<const TTileScheme> schemes, const std::string& prefix) {
  TPrimerSet set;
  for (const TTileScheme& scheme : schemes) {
    for (std::size_t k = 0; k < scheme.Amplicons.size(); ++k) {
      const TTileAmplicon& a = scheme.Amplicons[k];
      TSetPair pair;
      pair.name = AmpliconName(scheme, prefix, k);
      pair.pool = a.Pool;
      pair.amplicon = TRecordSpan{scheme.Chrom, a.Start, a.End};
      // Each primer's site covers only its own bases: the left one runs from Start to InsertStart,
      // the right one from InsertEnd to End.
      pair.primers.push_back({pair.name + "_LEFT", a.UpperSequence, TPrimerSide::Upper, false,
                              TRecordSpan{scheme.Chrom, a.Start, a.InsertStart}});
      pair.primers.push_back({pair.name + "_RIGHT", a.LowerSequence, TPrimerSide::Lower, false,
                              TRecordSpan{scheme.Chrom, a.InsertEnd, a.End}});
      set.pairs.push_back(std::move(pair));
    }
  }
  // Pools are numbered after the first scheme's pool count, or 1 when there are no schemes, so all
  // records share one set of pools.
  set.NumberPools(schemes.empty() ? 1 : schemes.front().Pools);
  return set;
}

std::string AmpliconBed(std::span<const TTileScheme> schemes, const std::string& prefix) {
  std::string bed;
  for (const TTileScheme& scheme : schemes) {
    for (std::size_t k = 0; k < scheme.Amplicons.size(); ++k) {
      const TTileAmplicon& a = scheme.Amplicons[k];
      // Start and End stay 0-based and half-open here, unlike in the TSV.
      bed += scheme.Chrom + "\t" + std::to_string(a.Start) + "\t" + std::to_string(a.End) + "\t" +
             AmpliconName(scheme, prefix, k) + "\t" + std::to_string(a.Pool) + "\t+\n";
    }
  }
  return bed;
}

std::string TileTsv(std::span<const TTileScheme> schemes, const std::string& prefix) {
  std::string tsv =
      "amplicon\tpool\tchrom\tstart\tend\tlength\tleft_name\tleft_seq\tleft_tm\tleft_gc\tright_name\tright_"
      "seq"
      "\tright_tm\tright_gc\tpenalty\tworst_dimer_dg\tpool_dg\trelaxed\n";
  for (const TTileScheme& scheme : schemes) {
    for (std::size_t k = 0; k < scheme.Amplicons.size(); ++k) {
      const TTileAmplicon& a = scheme.Amplicons[k];
      const TPrimerPair& p = a.Pair.Pair;
      std::string relaxed;
      // The relaxations are joined by "; ", and "-" is written when there are none.
      for (const std::string& change : a.Relaxed) relaxed += (relaxed.empty() ? "" : "; ") + change;
      const std::string name = AmpliconName(scheme, prefix, k);
      // Start + 1 gives the 1-based first base, End is already the 1-based last base, and the
      // length is End - Start. A WorstDimerDG of 100 or more is written as 0.
      tsv += name + "\t" + std::to_string(a.Pool) + "\t" + scheme.Chrom + "\t" + std::to_string(a.Start + 1) +
             "\t" + std::to_string(a.End) + "\t" + std::to_string(a.End - a.Start) + "\t" + name + "_LEFT\t" +
             a.UpperSequence + "\t" + Number(p.upper.tm, 2) + "\t" + Number(p.upper.gc, 2) + "\t" + name +
             "_RIGHT\t" + a.LowerSequence + "\t" + Number(p.lower.tm, 2) + "\t" + Number(p.lower.gc, 2) +
             "\t" + Number(a.Pair.Penalty, 3) + "\t" +
             Number(a.Pair.WorstDimerDG >= 100 ? 0 : a.Pair.WorstDimerDG, 2) + "\t" + Number(a.PoolDG, 2) +
             "\t" + (relaxed.empty() ? "-" : relaxed) + "\n";
    }
  }
  return tsv;
}

std::vector<TOrderOligo> PoolOligos(std::span<const TTileScheme> schemes, const std::string& prefix,
                                    int pool) {
  std::vector<TOrderOligo> oligos;
  for (const TTileScheme& scheme : schemes) {
    for (std::size_t k = 0; k < scheme.Amplicons.size(); ++k) {
      const TTileAmplicon& a = scheme.Amplicons[k];
      // Only amplicons of the requested pool contribute, each with its left primer and then its
      // right one.
      if (a.Pool != pool) continue;
      oligos.push_back({AmpliconName(scheme, prefix, k) + "_LEFT", a.UpperSequence});
      oligos.push_back({AmpliconName(scheme, prefix, k) + "_RIGHT", a.LowerSequence});
    }
  }
  return oligos;
}

TLengthFigures AmpliconLengths(std::span<const TTileScheme> schemes) {
  std::vector<std::int64_t> lengths;
  for (const TTileScheme& scheme : schemes) {
    // The lengths include both primers.
    for (const TTileAmplicon& a : scheme.Amplicons) lengths.push_back(a.End - a.Start);
  }
  // With no amplicons, all three figures are zero.
  if (lengths.empty()) return {};
  std::sort(lengths.begin(), lengths.end());
  // For an even count the median is the upper middle: lengths 300, 320, 350 and 400 give index 2,
  // so 350.
  return {lengths.front(), lengths[lengths.size() / 2], lengths.back()};
}

std::string MismatchText(const TVariantMismatch& mismatch) {
  if (!mismatch.Found) return "no site";
  std::string text;
  // The places are joined as given, e.g. {2, 7} gives "2, 7 from the 3' end", and " (seed)" is
  // appended when InSeed is set.
  for (const int place : mismatch.FromThree) text += (text.empty() ? "" : ", ") + std::to_string(place);
  return text + " from the 3' end" + (mismatch.InSeed ? " (seed)" : "");
}

namespace {

std::string CoverageText(std::int64_t covered, std::int64_t length) {
  // A zero length gives 0 % instead of dividing by zero; e.g. 9500 of 10000 gives "95.0 %".
  return std::to_string(covered) + " of " + std::to_string(length) + " bases inside inserts (" +
         Number(length > 0 ? 100.0 * double(covered) / double(length) : 0, 1) + " %)";
}

std::string LengthsText(const TLengthFigures& lengths) {
  return "Amplicon lengths: shortest " + std::to_string(lengths.Shortest) + ", median " +
         std::to_string(lengths.Median) + ", longest " + std::to_string(lengths.Longest) + " bp\n";
}

std::string WorstCellsText(const std::vector<TPoolCell>& cells) {
  std::string text;
  for (std::size_t p = 0; p < cells.size(); ++p) {
    const TPoolCell& cell = cells[p];
    // A cell with an empty First had no duplex below 0 kcal/mol and prints "none"; pools are
    // numbered from 1.
    text +=
        "Pool " + std::to_string(p + 1) + " worst extensible dimer: " +
        (cell.First.empty() ? std::string("none")
                            : Number(cell.DeltaG, 2) + " kcal/mol, " + cell.First + " with " + cell.Second) +
        "\n";
  }
  return text;
}

// One record's part of the report: all but the time.
std::string RecordReport(const TTileScheme& scheme, const std::string& prefix) {
  std::string r;
  r += "Tiling of " + scheme.Chrom + " (" + std::to_string(scheme.Length) +
       " bases): " + std::to_string(scheme.Amplicons.size()) + " amplicons in " +
       std::to_string(scheme.Pools) + " pools" + (scheme.Stopped ? ", stopped before the end" : "") + "\n";
  r += "Coverage: " + CoverageText(CoveredBases(scheme), scheme.Length);
  if (!scheme.Amplicons.empty()) {
    // The covered span runs from the first insert's first base (1-based) to the last insert's end.
    r += ", bases " + std::to_string(scheme.Amplicons.front().InsertStart + 1) + "-" +
         std::to_string(scheme.Amplicons.back().InsertEnd);
  }
  r += "; " + std::to_string(scheme.Gaps.size()) + (scheme.Gaps.size() == 1 ? " gap\n" : " gaps\n");
  r += LengthsText(AmpliconLengths(scheme));
  for (std::size_t g = 0; g < scheme.Gaps.size(); ++g) {
    const TTileGap& gap = scheme.Gaps[g];
    r += "Gap " + std::to_string(g + 1) + ": ";
    // When End > Start, the uncovered bases are printed 1-based; otherwise the neighbouring
    // inserts overlap by Start - End bases, e.g. Start 1200 and End 1180 give "overlapping by 20
    // bases only".
    r += gap.End > gap.Start
             ? "bases " + std::to_string(gap.Start + 1) + "-" + std::to_string(gap.End) + " not covered"
             : "inserts overlapping by " + std::to_string(gap.Start - gap.End) + " bases only";
    r += "; no pair with its upper primer in bases " + std::to_string(gap.ZoneStart + 1) + "-" +
         std::to_string(gap.ZoneEnd) + "\n" + CounterText(gap);
    // At most five advice lines per gap, in the order stored.
    for (std::size_t a = 0; a < gap.Advice.size() && a < 5; ++a) {
      const TTileAdvice& advice = gap.Advice[a];
      r += "    relax " + advice.Key + " " + Number(advice.From, 1) + " -> " + Number(advice.To, 1) + ": +" +
           std::to_string(advice.Pairs) + " pairs\n";
    }
  }
  for (std::size_t k = 0; k < scheme.Amplicons.size(); ++k) {
    // Relaxations get their own lines here as well as their TSV column.
    for (const std::string& change : scheme.Amplicons[k].Relaxed) {
      r += "Relaxed for " + AmpliconName(scheme, prefix, k) + ": " + change + "\n";
    }
  }
  r += WorstCellsText(scheme.WorstCells);
  if (!scheme.Genomes.empty()) {
    // listed counts mismatch lines over all amplicons; if there are none, the all-match line is
    // printed, and it appears only when genomes were checked.
    std::size_t listed = 0;
    r += "Variant genomes: " + std::to_string(scheme.Genomes.size()) + "\n";
    for (std::size_t k = 0; k < scheme.Amplicons.size(); ++k) {
      const TTileAmplicon& a = scheme.Amplicons[k];
      for (const auto& [side, sites] :
           {std::pair{"_LEFT", &a.UpperVariants}, std::pair{"_RIGHT", &a.LowerVariants}}) {
        for (const TVariantMismatch& site : *sites) {
          r += "  " + AmpliconName(scheme, prefix, k) + side + " in " + site.Genome + ": " +
               MismatchText(site) + "\n";
          ++listed;
        }
      }
    }
    if (listed == 0) r += "  every primer matches every genome\n";
  }
  for (const TExtraProduct& extra : scheme.ExtraProducts) {
    // Host product positions are shown 1-based and inclusive, with the length End - Start.
    r += "Host product in pool " + std::to_string(extra.Pool) + ": " + extra.Forward + " and " +
         extra.Reverse + " on " + extra.Record + " " + std::to_string(extra.Start + 1) + "-" +
         std::to_string(extra.End) + " (" + std::to_string(extra.End - extra.Start) + " bp)\n";
  }
  return r;
}

}  // namespace

std::string TileReport(std::span<const TTileScheme> schemes, const std::string& prefix, double seconds) {
  std::string r;
  // Each record's part comes first, then the totals for more than one record, then the time.
  for (const TTileScheme& scheme : schemes) r += RecordReport(scheme, prefix);
  if (schemes.size() > 1) {
    std::size_t amplicons = 0;
    std::size_t gaps = 0;
    std::int64_t covered = 0;
    std::int64_t length = 0;
    // The per-pool worst cells start at DeltaG 0 with no names and are sized by the first scheme's
    // pool count; cells of a scheme beyond that count are ignored.
    std::vector<TPoolCell> worst(std::size_t(schemes.front().Pools));
    for (const TTileScheme& scheme : schemes) {
      amplicons += scheme.Amplicons.size();
      gaps += scheme.Gaps.size();
      covered += CoveredBases(scheme);
      length += scheme.Length;
      for (std::size_t p = 0; p < scheme.WorstCells.size() && p < worst.size(); ++p) {
        // Lower DeltaG is more stable, so the most negative cell across records wins, and a cell
        // at 0 never replaces the empty default.
        if (scheme.WorstCells[p].DeltaG < worst[p].DeltaG) worst[p] = scheme.WorstCells[p];
      }
    }
    r += "Total of " + std::to_string(schemes.size()) + " records (" + std::to_string(length) +
         " bases): " + std::to_string(amplicons) + " amplicons\n";
    r += "Coverage: " + CoverageText(covered, length) + "; " + std::to_string(gaps) +
         (gaps == 1 ? " gap\n" : " gaps\n");
    r += LengthsText(AmpliconLengths(schemes));
    r += WorstCellsText(worst);
  }
  r += "Time: " + Number(seconds, 2) + " s\n";
  return r;
}

std::vector<std::pair<std::string, std::string>> TileFiles(std::span<const TTileScheme> schemes,
                                                           const std::string& outPrefix, double seconds) {
  // E.g. "out/run1" names the primers run1_N while the files go to out/run1.*; with no slash the
  // whole prefix is used.
  const std::size_t slash = outPrefix.find_last_of('/');
  const std::string prefix = slash == std::string::npos ? outPrefix : outPrefix.substr(slash + 1);
  std::vector<std::pair<std::string, std::string>> files{
      {outPrefix + ".primer.bed", FormatPrimerBed(TilePrimerSet(schemes, prefix))},
      {outPrefix + ".amplicons.bed", AmpliconBed(schemes, prefix)},
      {outPrefix + ".tsv", TileTsv(schemes, prefix)}};
  // The records of one reference share their tubes.
  const int pools = schemes.empty() ? 0 : schemes.front().Pools;
  // With no schemes no pool sheets are written; otherwise there is one CSV for each pool from 1 to
  // the first scheme's Pools.
  for (int pool = 1; pool <= pools; ++pool) {
    files.emplace_back(outPrefix + ".pool" + std::to_string(pool) + ".csv",
                       OrderSheetCsv(PoolOligos(schemes, prefix, pool)));
  }
  // The report is last in the list.
  files.emplace_back(outPrefix + ".report.txt", TileReport(schemes, prefix, seconds));
  return files;
}

}  // namespace vardelo
