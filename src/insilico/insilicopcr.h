#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/analysismethods.h"
#include "insilico/bindingrules.h"
#include "insilico/primerset.h"
#include "insilico/products.h"

namespace vardelo {

// Told how far the pass over the genome file has come.
class TInSilicoObserver {
 public:
  virtual ~TInSilicoObserver() = default;
  // Bytes of the file read (compressed ones for gzip) of `total`; called once a chunk.
  virtual void Progressed(std::uint64_t done, std::uint64_t total) = 0;
};

struct TInSilicoResult {
  std::vector<std::string> RecordNames;   // the records a product lies on, in file order
  std::vector<TProduct> Products;         // in file order, then by start
  std::vector<std::uint64_t> SiteCounts;  // sites of each primer, by its index in the set
  // Primers with more sites than TBindingRules::MaxSitesPerPrimer, by index: their sites and products
  // stop there.
  std::vector<std::uint32_t> CappedPrimers;
  std::uint64_t Records = 0;  // records read
  std::uint64_t Bases = 0;    // bases read
  bool Stopped = false;       // `stop` was set; what was found until then is kept
};

// What one pass over a genome file read, and whether `stop` cut it short.
struct TGenomePass {
  std::uint64_t Records = 0;
  std::uint64_t Bases = 0;
  std::vector<std::uint32_t> CappedPrimers;  // as TInSilicoResult::CappedPrimers
  bool Stopped = false;
};

// Called once a record with the record's name, its index in the file and every site on it.
using TRecordSites =
    std::function<void(const std::string& name, std::uint32_t record, std::vector<TBindingSite>& sites)>;

// What keeps the file at `genomePath` from a pass ("PATH: Not a FASTA file"), read as far as its
// first record, or nothing. A fault further on (a truncated gzip) shows only in the pass.
std::optional<std::string> GenomeFileProblem(const std::string& genomePath);

// The pass under RunInSilicoPcr: every binding site of `primers` on both strands of each record of the
// FASTA file at `genomePath`, handed to `onRecord` record by record. Throws as RunInSilicoPcr does.
TGenomePass ScanGenome(const std::string& genomePath, const std::vector<TInSilicoPrimer>& primers,
                       const TBindingRules& rules, const TTmConditions& conditions,
                       const TRecordSites& onRecord, TInSilicoObserver* observer = nullptr,
                       const std::atomic<bool>* stop = nullptr);

// Finds every binding site of `primers` on both strands of every record of the FASTA file at
// `genomePath` (plain or gzip) in one pass, and the products the sites make, with memory for the
// primer set and a chunk of one record. Records are never joined. `stop` is read once a chunk.
// Throws TFileError for a file that cannot be read, is not FASTA or is a corrupt or truncated gzip.
TInSilicoResult RunInSilicoPcr(const std::string& genomePath, const std::vector<TInSilicoPrimer>& primers,
                               const TBindingRules& rules, const TTmConditions& conditions,
                               TInSilicoObserver* observer = nullptr,
                               const std::atomic<bool>* stop = nullptr);

}  // namespace vardelo
