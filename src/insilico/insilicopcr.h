#pragma once

#include <atomic>
#include <cstdint>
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
  std::uint64_t Records = 0;              // records read
  std::uint64_t Bases = 0;                // bases read
  bool Stopped = false;                   // `stop` was set; what was found until then is kept
};

// Finds every binding site of `primers` on both strands of every record of the FASTA file at
// `genomePath` (plain or gzip) in one pass, and the products the sites make, with memory for the
// primer set and a chunk of one record. Records are never joined. `stop` is read once a chunk.
// Throws TFileError for a file that cannot be read, is not FASTA or is a corrupt or truncated gzip.
TInSilicoResult RunInSilicoPcr(const std::string& genomePath, const std::vector<TInSilicoPrimer>& primers,
                               const TBindingRules& rules, const TTmConditions& conditions,
                               TInSilicoObserver* observer = nullptr,
                               const std::atomic<bool>* stop = nullptr);

}  // namespace vardelo
