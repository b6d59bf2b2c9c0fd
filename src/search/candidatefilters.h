#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/analysismethods.h"
#include "search/candidateverdicts.h"
#include "search/searchstrands.h"
#include "search/strandindexes.h"
#include "search/tmcache.h"
#include "settings/searchsnapshot.h"

namespace vardelo {

// One candidate of a phase's strand: 0-based start, length, P (5'->3') and Q (3'->5').
struct TCandidate {
  std::int64_t start = 0;
  int length = 0;
  std::string_view p;
  std::string_view q;
};

// The candidate filters of one primer phase, in the order the search log counts them. Reads the
// parameters as applied, the Tm method and conditions, the phase's strand and the strand indexes,
// all of which must outlive it.
class TCandidateFilters final {
 public:
  TCandidateFilters(const TSearchSnapshot& params, TTmMethod tmMethod, const TTmConditions& tmConditions,
                    const TStrandView& strand, bool upper, const TStrandIndexes& indexes);

  // The verdict of the first filter that rejects the candidate, or kAccepted. Sets `tm` (°C), and
  // `gc` (%) once the G+C filter is reached.
  TVerdict Judge(const TCandidate& candidate, float& tm, float& gc);

 private:
  // G+C counts of the first 0, 1, ... letters from `start`: the candidates of a start and their
  // tails share them.
  const std::int32_t* GCFromStart(std::int64_t start);

  const TSearchSnapshot& m_params;
  TTmMethod m_tmMethod;
  TTmConditions m_tmConditions;
  TStrandView m_strand;
  bool m_upper;
  const TStrandIndexes& m_indexes;
  TTmCache m_tmCache;
  std::vector<std::int32_t> m_gcFromStart;
  std::int64_t m_gcStart = -1;
  TStrandIndexes::TRepeatMemo m_repeat;
};

}  // namespace vardelo
