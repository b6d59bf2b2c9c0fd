#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batchrunner.h"
#include "batch/batchtarget.h"
#include "batch/targetlist.h"
#include "panel/ordersheet.h"

namespace vardelo {

// Where a batch's rows come from, written as "#" lines above the pair table: the same bytes for every
// thread count and shard, but the shard line.
struct TBatchProvenance {
  std::string Version;
  std::string ParametersHash;  // ParametersHash() of the canonical parameter text
  std::string Checksums;       // TTargetList::Checksums
  std::int64_t Total = 0;      // targets in the whole list
  TShard Shard;
};

// "fnv1a64:" and 16 hex digits of the FNV-1a hash of `canonical`.
std::string ParametersHash(std::string_view canonical);
std::string ProvenanceLines(const TBatchProvenance& provenance);
// The first line of a provenance that names the shard.
inline constexpr std::string_view kShardLinePrefix = "# shard ";
inline constexpr std::string_view kTargetsLinePrefix = "# targets ";

// The pair table (LF line ends): provenance, the column names, then per target in list order its pairs
// best first (status "ok"), or one row with its status. Positions are 1-based on the chromosome: the
// upper primer's leftmost base, the lower primer's 5' end.
std::string PairTableTsv(const TBatchProvenance& provenance, const std::vector<TBatchTarget>& targets,
                         const std::vector<TBatchResult>& results);

// The primers of every pair in the 7-column primer BED (chrom, 0-based start, end, name, pool, strand,
// sequence 5'->3'), LF line ends; names TARGET_F<rank> and TARGET_R<rank>, pool 1.
std::string PrimerBed(const std::vector<TBatchTarget>& targets, const std::vector<TBatchResult>& results);

// The oligos of every pair, upper then lower, named as in the primer BED.
std::vector<TOrderOligo> BatchOrderOligos(const std::vector<TBatchTarget>& targets,
                                          const std::vector<TBatchResult>& results);

}  // namespace vardelo
