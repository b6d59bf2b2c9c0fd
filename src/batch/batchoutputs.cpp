#include "batch/batchoutputs.h"

#include <array>
#include <cstdio>

namespace vardelo {

namespace {

constexpr std::array kColumns{"index",          "target",         "rank",          "status",   "chrom",
                              "upper_sequence", "upper_position", "upper_length",  "upper_tm", "upper_gc",
                              "lower_sequence", "lower_position", "lower_length",  "lower_tm", "lower_gc",
                              "product",        "tm_difference",  "gc_difference", "dimer_dg", "penalty",
                              "counters"};

std::string Decimals(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// 1-based leftmost base of the upper primer on the chromosome; the lower primer's 5' end.
std::int64_t UpperPosition(const TBatchTarget& target, const TPrimerPair& pair) {
  return target.Offset + pair.upper.position;
}
std::int64_t LowerPosition(const TBatchTarget& target, const TPrimerPair& pair) {
  return target.Offset + pair.lower.position + pair.lower.length - 1;
}

// What a search that found nothing counted: accepted of examined, per phase.
std::string CountersCell(const TBatchResult& result) {
  if (!result.Searched) return {};
  static constexpr std::array kPhases{"upper", "lower", "pairs"};
  std::string cell;
  for (std::size_t phase = 0; phase < kPhases.size(); ++phase) {
    const TSearchCounters& c = result.Counters[phase];
    if (!cell.empty()) cell += ' ';
    cell +=
        std::string(kPhases[phase]) + "=" + std::to_string(c.Accepted) + "/" + std::to_string(c.TotalActual);
  }
  return cell;
}

template <typename TEach>
void ForEachPair(const std::vector<TBatchTarget>& targets, const std::vector<TBatchResult>& results,
                 TEach each) {
  for (std::size_t k = 0; k < targets.size() && k < results.size(); ++k) {
    for (std::size_t r = 0; r < results[k].Pairs.size(); ++r) {
      each(targets[k], results[k].Pairs[r], static_cast<std::int32_t>(r + 1));
    }
  }
}

}  // namespace

std::string ParametersHash(std::string_view canonical) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : canonical) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  char text[32];
  std::snprintf(text, sizeof text, "fnv1a64:%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string ProvenanceLines(const TBatchProvenance& provenance) {
  std::string lines = "# vardelo-cli batch " + provenance.Version + "\n";
  lines += "# parameters " + provenance.ParametersHash + "\n";
  lines += "# input " + provenance.Checksums + "\n";
  lines += std::string(kTargetsLinePrefix) + std::to_string(provenance.Total) + "\n";
  if (!provenance.Shard.Whole()) {
    lines += std::string(kShardLinePrefix) + std::to_string(provenance.Shard.Index) + "/" +
             std::to_string(provenance.Shard.Count) + "\n";
  }
  return lines;
}

std::string PairTableTsv(const TBatchProvenance& provenance, const std::vector<TBatchTarget>& targets,
                         const std::vector<TBatchResult>& results) {
  std::string out = ProvenanceLines(provenance);
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    out += c == 0 ? "" : "\t";
    out += kColumns[c];
  }
  out += '\n';
  for (std::size_t k = 0; k < targets.size() && k < results.size(); ++k) {
    const TBatchTarget& target = targets[k];
    const TBatchResult& result = results[k];
    const std::string lead = std::to_string(target.Ordinal + 1) + "\t" + target.Name + "\t";
    if (result.Pairs.empty()) {
      out += lead + "0\t" + result.Status + "\t" + target.Chrom + std::string(16, '\t') +
             CountersCell(result) + "\n";
      continue;
    }
    for (std::size_t r = 0; r < result.Pairs.size(); ++r) {
      const TRankedPair& ranked = result.Pairs[r];
      const TPrimerPair& pair = ranked.Pair;
      out += lead + std::to_string(r + 1) + "\t" + result.Status + "\t" + target.Chrom + "\t";
      out += pair.upper.sequence + "\t" + std::to_string(UpperPosition(target, pair)) + "\t" +
             std::to_string(pair.upper.length) + "\t" + Decimals(pair.upper.tm, 2) + "\t" +
             Decimals(pair.upper.gc, 2) + "\t";
      out += pair.lower.reversed + "\t" + std::to_string(LowerPosition(target, pair)) + "\t" +
             std::to_string(pair.lower.length) + "\t" + Decimals(pair.lower.tm, 2) + "\t" +
             Decimals(pair.lower.gc, 2) + "\t";
      out += std::to_string(pair.productLength) + "\t" + Decimals(pair.tmDifference, 2) + "\t" +
             Decimals(pair.gcDifference, 2) + "\t" + Decimals(ranked.WorstDimerDG, 2) + "\t" +
             Decimals(ranked.Penalty, 3) + "\t\n";
    }
  }
  return out;
}

std::string PrimerBed(const std::vector<TBatchTarget>& targets, const std::vector<TBatchResult>& results) {
  std::string out;
  ForEachPair(targets, results,
              [&](const TBatchTarget& target, const TRankedPair& ranked, std::int32_t rank) {
                const TPrimerPair& pair = ranked.Pair;
                const std::int64_t upperStart = target.Offset + pair.upper.position - 1;
                const std::int64_t lowerStart = target.Offset + pair.lower.position - 1;
                out += target.Chrom + "\t" + std::to_string(upperStart) + "\t" +
                       std::to_string(upperStart + pair.upper.length) + "\t" +
                       UpperOligoName(target.Name, rank) + "\t1\t+\t" + pair.upper.sequence + "\n";
                out += target.Chrom + "\t" + std::to_string(lowerStart) + "\t" +
                       std::to_string(lowerStart + pair.lower.length) + "\t" +
                       LowerOligoName(target.Name, rank) + "\t1\t-\t" + pair.lower.reversed + "\n";
              });
  return out;
}

std::vector<TOrderOligo> BatchOrderOligos(const std::vector<TBatchTarget>& targets,
                                          const std::vector<TBatchResult>& results) {
  std::vector<TOrderOligo> oligos;
  ForEachPair(targets, results,
              [&](const TBatchTarget& target, const TRankedPair& ranked, std::int32_t rank) {
                oligos.push_back({UpperOligoName(target.Name, rank), ranked.Pair.upper.sequence});
                oligos.push_back({LowerOligoName(target.Name, rank), ranked.Pair.lower.reversed});
              });
  return oligos;
}

}  // namespace vardelo
