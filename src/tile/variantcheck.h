#pragma once

#include <atomic>
#include <set>
#include <span>
#include <string>

#include "core/analysismethods.h"
#include "tile/tilescheme.h"

namespace vardelo {

class TVariantGenomes;

// Checks every primer of the schemes by in-silico PCR against each record of the genomes file at
// `path` (one pass), and fills each amplicon's UpperVariants and LowerVariants from it: a primer's best
// site on a genome (fewest mismatches) tells where it differs there, read on `genomes`, the same file
// held in memory; a genome where the binding rules find no site is listed without one. The rules let
// one seed base mismatch, the 3'-terminal one too, so that such sites are reported rather than lost.
// Returns the sequences of the primers that mismatch a genome at the seed or have no site on one.
// Throws TFileError as the in-silico PCR does.
std::set<std::string> CheckVariantPrimers(const std::string& path, const TVariantGenomes& genomes,
                                          std::span<TTileScheme> schemes, const TTmConditions& conditions,
                                          const std::atomic<bool>* stop = nullptr);

}  // namespace vardelo
