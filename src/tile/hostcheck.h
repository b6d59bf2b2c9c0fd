#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "core/analysismethods.h"
#include "tile/tilescheme.h"
#include "tile/tilewalker.h"

namespace vardelo {

// The primers of the scheme, named as the outputs name them: amplicon N's upper primer
// PREFIX_N_LEFT, its lower one PREFIX_N_RIGHT, in amplicon order.
std::vector<std::pair<std::string, std::string>> SchemePrimers(const TTileScheme& scheme,
                                                               const std::string& prefix);

// The products each pool, as one tube, makes on the host genome at `hostPath` (FASTA, plain or gzip)
// with the in-silico PCR's default rules. Throws TFileError for a host that cannot be read.
std::vector<TExtraProduct> HostProducts(const std::string& hostPath, const TTileScheme& scheme,
                                        const std::string& prefix, const TTmConditions& conditions,
                                        const std::atomic<bool>* stop = nullptr);

// Walks, then, with a host, checks the pools against it and walks again avoiding every primer of an
// extra product, at most `rounds` walks in all; the scheme keeps the extra products of its last check.
TTileScheme TileWithHost(TTileInput input, const std::string& hostPath, const TTmConditions& conditions,
                         int rounds = 3, const std::atomic<bool>* stop = nullptr,
                         const TTileWalker::TProgress& progress = {});

}  // namespace vardelo
