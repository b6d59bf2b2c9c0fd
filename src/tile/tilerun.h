#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "core/analysismethods.h"
#include "tile/tilescheme.h"
#include "tile/tilewalker.h"

namespace vardelo {

// One record of a reference, upper case, one letter a base.
struct TTileRecord {
  std::string Name;
  std::string Bases;
};

// What a run checks its schemes against after each walk.
struct TTileChecks {
  std::string HostPath;  // FASTA (plain or gzip); empty: no host check
  TTmConditions Conditions;
  std::string GenomesPath;  // the file of the input's Variants; empty: the walk's screen alone
  int Rounds = 3;           // walks at most
};

// Tiles each record on its own, never across two: amplicon numbers run on from record to record, and
// each record's walk weighs its pairs against what the pools (one tube each) hold from the records
// before. With variant genomes, checks the chosen primers by in-silico PCR against each (the walk's
// own screen is quick but approximate); with a host, checks the pools against it. Then walks again
// avoiding every primer with a seed mismatch or of an extra product, at most `checks.Rounds` walks in
// all; the schemes keep the findings of the last check, an extra product with the scheme of its
// forward primer. `records` is left as given.
std::vector<TTileScheme> TileRecords(TTileInput input, std::vector<TTileRecord>& records,
                                     const TTileChecks& checks, const std::atomic<bool>* stop = nullptr,
                                     const TTileWalker::TProgress& progress = {});

// TileRecords over the one record input.Chrom, input.Reference.
TTileScheme TileWithHost(TTileInput input, const std::string& hostPath, const TTmConditions& conditions,
                         int rounds = 3, const std::atomic<bool>* stop = nullptr,
                         const TTileWalker::TProgress& progress = {});

}  // namespace vardelo
