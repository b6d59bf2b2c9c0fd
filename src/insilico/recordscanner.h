#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/analysismethods.h"
#include "insilico/bindingrules.h"
#include "insilico/bindingsite.h"
#include "insilico/primerset.h"
#include "insilico/seedindex.h"

namespace vardelo {

// The sites of one record, found as its bases arrive chunk by chunk: a 2-bit k-mer rolls along the
// bases, the seed index turns away almost all of them, and each hit is verified over the whole
// primer once the bases on both sides of it have arrived.
class TRecordScanner final {
 public:
  TRecordScanner(const std::vector<TInSilicoPrimer>& primers, const TSeedIndex& index,
                 const TBindingRules& rules, const TTmConditions& conditions);

  // Starts a new record: nothing of the last one carries over.
  void Reset();
  // The bases the scanner holds; append the record's next chunk to it, then call Scan.
  std::string& Buffer() { return m_bases; }
  // Scans what has arrived; `last` when the record has no more bases. Sites go to `sites`.
  void Scan(bool last, std::vector<TBindingSite>& sites);
  // The primers with more sites than TBindingRules::MaxSitesPerPrimer since the scanner was made, by
  // index; only that many of their sites were handed out.
  std::vector<std::uint32_t> CappedPrimers() const;

 private:
  // A k-mer with `unknownBits` marking its letters other than A, C, G, T.
  void Verify(std::size_t end, std::uint64_t kmer, std::uint32_t unknownBits,
              std::vector<TBindingSite>& sites);
  void VerifyHit(const TSeedHit& hit, std::size_t end, std::vector<TBindingSite>& sites);

  const TSeedIndex& m_index;
  const TBindingRules& m_rules;
  TTmConditions m_conditions;
  std::size_t m_longest = 0;  // bases of the longest primer
  // The primers' bases end to end, primer i from m_primerStarts[i]: a verified hit reads them from a
  // block the cache keeps, not from a string of its own.
  std::string m_primerBases;
  std::vector<std::uint32_t> m_primerStarts;

  std::string m_bases;
  std::uint64_t m_offset = 0;  // record position of m_bases[0]
  std::size_t m_next = 0;      // index in m_bases of the next k-mer's last base
  std::uint64_t m_kmer = 0;
  std::uint32_t m_unknown = 0;  // bit i: the base i places back is not A, C, G or T
  int m_filled = 0;
  std::vector<TSeedHit> m_hits;
  std::vector<std::uint32_t> m_siteCounts;  // by primer, over every record
};

}  // namespace vardelo
