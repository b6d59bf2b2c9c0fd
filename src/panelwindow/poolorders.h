#pragma once

#include <string>
#include <vector>

#include "batch/batchoutputs.h"
#include "panel/primerset.h"

namespace vardelo {

// The oligos of the pairs of `pool`, set order, each pair's primers (alternatives included) in
// table order.
std::vector<TOrderOligo> PoolOrderOligos(const TPrimerSet& set, int pool);

// "pool_NAME.csv" for the pool's name; characters a file name should not carry (a path separator
// from an imported table, white space) become '_'.
std::string PoolOrderFileName(const TPrimerSet& set, int pool);

}  // namespace vardelo
