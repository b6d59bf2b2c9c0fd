#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batchtarget.h"

namespace vardelo {

// Which ordinals a run keeps: all, or the shard I of N (k mod N = I - 1).
struct TShard {
  std::int32_t Index = 1;  // I, 1-based
  std::int32_t Count = 1;  // N
  bool Keeps(std::int64_t ordinal) const { return ordinal % Count == Index - 1; }
  bool Whole() const { return Count == 1; }
};
// "I/N" or "I-of-N" with 1 <= I <= N; false for anything else.
bool ParseShard(std::string_view text, TShard& shard);

// What a target list read gives: every target of the shard, the count of all targets, and CRC-32s of
// every byte read (the list and the genome, inflated) for the run's provenance.
struct TTargetList {
  std::vector<TBatchTarget> Targets;
  std::int64_t Total = 0;
  std::string Checksums;  // "targets crc32:xxxxxxxx[ genome crc32:xxxxxxxx]"
};

// A FASTA target list, plain or gzip-compressed: each record is a target. Words of the header after
// the name narrow its search: "region=START-STOP" (1-based, inclusive: the product covers it, the
// primers lie outside it) and "product=MIN-MAX" (bp). Throws TFileError when the file cannot be read.
TTargetList ReadFastaTargets(const std::string& path, const TShard& shard);

// A BED file of regions to amplify (chrom, 0-based start, end; name in the fourth column, else
// "chrom:start-end"), each cut from `genomePath` (FASTA, plain or gzip-compressed, read record by
// record) with `flank` bases on each side where the record has them. "track", "browser", "#" and
// blank lines are skipped. Throws TFileError when a file cannot be read.
TTargetList ReadBedTargets(const std::string& bedPath, const std::string& genomePath, std::int32_t flank,
                           const TShard& shard);

// One BED row: chrom, start, end, name; Problem names a row that is not one.
struct TBedRow {
  std::string Chrom;
  std::int64_t Start = 0;
  std::int64_t End = 0;
  std::string Name;
  std::string Problem;
};
// The rows of a BED text, in order; the line number names a row without a name and a valid position.
std::vector<TBedRow> ParseBedRows(std::string_view text);

// Narrowing words of a FASTA target's header ("region=", "product=") into `target`; a malformed or
// out-of-range one sets its Problem.
void ApplyTargetWords(std::string_view words, TBatchTarget& target);

// Gives a name met again the first free suffix ".2", ".3", ...; an empty name becomes "target<k+1>".
void MakeNamesUnique(std::vector<std::string>& names);

}  // namespace vardelo
