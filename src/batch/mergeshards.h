#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace vardelo {

// Why shard tables cannot be merged; what() names the shard file and the reason.
class TMergeError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One shard's pair table as read.
struct TShardTable {
  std::string Path;
  std::string Text;
};

// The pair table one unsharded run writes, byte for byte, from the tables of all N shards of a run in
// any order. Throws TMergeError for a table that is not a shard, shards of different runs (version,
// parameters, input or shard count), a shard given twice or missing, or a target with no row.
std::string MergeShardTables(const std::vector<TShardTable>& shards);

}  // namespace vardelo
