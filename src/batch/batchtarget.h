#pragma once

#include <cstdint>
#include <string>

namespace vardelo {

// One target of a batch: the template a search runs on, and where it lies.
struct TBatchTarget {
  std::int64_t Ordinal = 0;  // 0-based place in the target list, whatever the shard
  std::string Name;          // unique within the list
  std::string Chrom;         // the record the template was cut from; a FASTA target's own name
  std::int64_t Offset = 0;   // 0-based position of the template's first base on Chrom
  std::string Sequence;      // the template, upper case, one letter of the nucleotide alphabet a base
  // The region the product must cover, 1-based and inclusive on the template; 0 and 0 for none.
  std::int32_t RegionStart = 0;
  std::int32_t RegionStop = 0;
  // Narrower product bounds than the parameters' own, in bp; 0 where the parameters' bound holds.
  std::int32_t ProductMin = 0;
  std::int32_t ProductMax = 0;
  // Why the target cannot be searched, a word such as "bad_region"; empty when it can.
  std::string Problem;

  bool HasRegion() const { return RegionStart > 0; }
};

}  // namespace vardelo
