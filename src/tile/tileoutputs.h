#pragma once

#include <span>
#include <string>
#include <vector>

#include "batch/batchoutputs.h"
#include "panel/primerset.h"
#include "tile/tilescheme.h"

namespace vardelo {

// The scheme as a primer set: pair PREFIX_N with primers PREFIX_N_LEFT and PREFIX_N_RIGHT, its pool
// and its sites; what the multiplex command reads back from the primer BED.
TPrimerSet TilePrimerSet(std::span<const TTileScheme> schemes, const std::string& prefix);
inline TPrimerSet TilePrimerSet(const TTileScheme& scheme, const std::string& prefix) {
  return TilePrimerSet({&scheme, 1}, prefix);
}

// The amplicons as BED (LF): chrom, start, end (0-based, half-open, primers included), PREFIX_N, pool,
// strand "+".
std::string AmpliconBed(std::span<const TTileScheme> schemes, const std::string& prefix);
inline std::string AmpliconBed(const TTileScheme& scheme, const std::string& prefix) {
  return AmpliconBed({&scheme, 1}, prefix);
}

// One row an amplicon (LF), with a header line: positions 1-based and inclusive as in the batch's pair
// table; Tm in °C, G+C in percent, dG in kcal/mol.
std::string TileTsv(std::span<const TTileScheme> schemes, const std::string& prefix);
inline std::string TileTsv(const TTileScheme& scheme, const std::string& prefix) {
  return TileTsv({&scheme, 1}, prefix);
}

// The oligos of pool `pool` (1-based), upper then lower of each amplicon.
std::vector<TOrderOligo> PoolOligos(std::span<const TTileScheme> schemes, const std::string& prefix,
                                    int pool);
inline std::vector<TOrderOligo> PoolOligos(const TTileScheme& scheme, const std::string& prefix, int pool) {
  return PoolOligos({&scheme, 1}, prefix, pool);
}

// The report (LF), record by record: coverage, gaps with their counters and advice, lengths,
// relaxations, the pools' worst cells, variant mismatches, host products; then, for more than one
// record, the totals; last `seconds`, the time taken.
std::string TileReport(std::span<const TTileScheme> schemes, const std::string& prefix, double seconds);
inline std::string TileReport(const TTileScheme& scheme, const std::string& prefix, double seconds) {
  return TileReport({&scheme, 1}, prefix, seconds);
}

// Every file of a scheme, path and text, in the order they are written: PATH.primer.bed,
// PATH.amplicons.bed, PATH.tsv, PATH.poolN.csv for each pool, PATH.report.txt. The primers are named
// after the file name of `outPrefix` (a path without extension); `seconds` goes into the report.
std::vector<std::pair<std::string, std::string>> TileFiles(std::span<const TTileScheme> schemes,
                                                           const std::string& outPrefix, double seconds);
inline std::vector<std::pair<std::string, std::string>> TileFiles(const TTileScheme& scheme,
                                                                  const std::string& outPrefix,
                                                                  double seconds) {
  return TileFiles({&scheme, 1}, outPrefix, seconds);
}

// The lengths of the amplicons, primers included: shortest, median and longest; zeros for none.
struct TLengthFigures {
  std::int64_t Shortest = 0;
  std::int64_t Median = 0;
  std::int64_t Longest = 0;
};
TLengthFigures AmpliconLengths(std::span<const TTileScheme> schemes);
inline TLengthFigures AmpliconLengths(const TTileScheme& scheme) { return AmpliconLengths({&scheme, 1}); }

// "2, 7 from the 3' end" or "no site": a primer's mismatches on one genome.
std::string MismatchText(const TVariantMismatch& mismatch);

}  // namespace vardelo
