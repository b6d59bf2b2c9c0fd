#pragma once

#include <atomic>
#include <span>
#include <string>
#include <vector>

#include "core/analysismethods.h"
#include "tile/tilescheme.h"

namespace vardelo {

// The primers of the schemes, named as the outputs name them: amplicon N's upper primer
// PREFIX_N_LEFT, its lower one PREFIX_N_RIGHT, in amplicon order.
std::vector<std::pair<std::string, std::string>> SchemePrimers(std::span<const TTileScheme> schemes,
                                                               const std::string& prefix);

// The products each pool, as one tube, makes on the host genome at `hostPath` (FASTA, plain or gzip)
// with the in-silico PCR's default rules; a pool holds its primers of every scheme. Throws TFileError
// for a host that cannot be read.
std::vector<TExtraProduct> HostProducts(const std::string& hostPath, std::span<const TTileScheme> schemes,
                                        const std::string& prefix, const TTmConditions& conditions,
                                        const std::atomic<bool>* stop = nullptr);

}  // namespace vardelo
