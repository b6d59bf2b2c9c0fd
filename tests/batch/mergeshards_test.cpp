// Merging shard tables rebuilds the unsharded table, and refuses anything that would not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/batchoutputs.h"
#include "batch/mergeshards.h"

namespace vardelo {
namespace {

TBatchProvenance Provenance(TShard shard, std::string hash = "fnv1a64:0000000000000001") {
  return {"1.1.2", std::move(hash), "targets crc32:00000000", 7, shard};
}

// The table of a 7-target run (shard `shard`), each target one status row.
std::string Table(TShard shard, std::string hash = "fnv1a64:0000000000000001") {
  std::vector<TBatchTarget> targets;
  std::vector<TBatchResult> results;
  for (std::int64_t k = 0; k < 7; ++k) {
    if (!shard.Keeps(k)) continue;
    TBatchTarget target;
    target.Ordinal = k;
    target.Name = target.Chrom = "t" + std::to_string(k);
    targets.push_back(target);
    results.push_back({k % 2 == 0 ? "no_pairs" : "too_short", {}, {}, false});
  }
  return PairTableTsv(Provenance(shard, std::move(hash)), targets, results);
}

TEST(MergeShardTables, RebuildsTheUnshardedTableInAnyOrder) {
  const std::string whole = Table(TShard{});
  EXPECT_EQ(MergeShardTables({{"3", Table({3, 3})}, {"1", Table({1, 3})}, {"2", Table({2, 3})}}), whole);
}

TEST(MergeShardTables, RefusesWhatWouldNotRebuildIt) {
  std::string cut = Table({2, 3});
  cut.resize(cut.rfind('\n', cut.size() - 2) + 1);  // its last row lost
  struct TCase {
    const char* what;
    std::vector<TShardTable> shards;
    const char* reason;
  };
  const TCase cases[] = {
      {"missing", {{"a", Table({1, 3})}, {"c", Table({3, 3})}}, "shard 2/3 is missing"},
      {"duplicate", {{"a", Table({1, 3})}, {"b", Table({1, 3})}, {"c", Table({3, 3})}}, "given twice"},
      {"other parameters",
       {{"a", Table({1, 2})}, {"b", Table({2, 2}, "fnv1a64:0000000000000002")}},
       "not of the same run"},
      {"other shard count", {{"a", Table({1, 2})}, {"b", Table({2, 3})}}, "shard of 3, not of 2"},
      {"unsharded", {{"a", Table({})}}, "not a shard"},
      {"not a table", {{"a", "hello\n"}}, "not a pair table"},
      {"cut short", {{"a", Table({1, 3})}, {"b", cut}, {"c", Table({3, 3})}}, "has no row"},
      {"none", {}, "no shard given"},
  };
  for (const TCase& c : cases) {
    try {
      MergeShardTables(c.shards);
      ADD_FAILURE() << c.what << " was merged";
    } catch (const TMergeError& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos)
          << c.what << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace vardelo
