#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/primerrecord.h"
#include "search/candidatefilters.h"
#include "search/candidateverdicts.h"
#include "search/searchcounters.h"
#include "search/searchstrands.h"

namespace vardelo {

// One primer phase's walk over its candidates: every start of [First, Last] (1-based), every length
// of a start in turn; a candidate never includes the sequence's last base nor a letter other than a
// base. Each is judged by the filters, or by a replayed verdict, and counted; the accepted ones are
// appended as records until the count limit.
class TCandidateScan final {
 public:
  struct TRange {
    std::int64_t First = 0;
    std::int64_t Last = 0;
    std::int64_t LowestLength = 1;
    std::int64_t HighestLength = 0;
    std::int64_t CountLimit = 1;
  };
  // Called every tenth start with the accepted count so far.
  using TProgressStep = std::function<void(std::int64_t accepted)>;

  // `keep` receives a verdict per candidate while they take at most `maxKeptBytes`; `replay` may be
  // null. The scan stops once `stop` or `abandon` is set. Everything must outlive Run.
  TCandidateScan(bool upper, const TStrandView& strand, const TRange& range, TCandidateFilters& filters,
                 const TVerdictReplay* replay, TKeptVerdicts::TPhase* keep, std::size_t maxKeptBytes,
                 const std::atomic<bool>& stop, const std::atomic<bool>& abandon);

  // Counts into `counters` and appends to `accepted`; false when halted.
  bool Run(TSearchCounters& counters, std::vector<TPrimerRecord>& accepted, const TProgressStep& step);

 private:
  bool Halted() const {
    return m_stop.load(std::memory_order_acquire) || m_abandon.load(std::memory_order_acquire);
  }
  bool Ended() const { return m_halted || m_c->Accepted >= m_range.CountLimit; }
  void Walk(std::int64_t from, std::int64_t to);
  void Skim(std::int64_t from, std::int64_t to);
  void KeepRoomFor(std::int64_t s);
  bool Examine(std::int64_t start, std::int64_t len, TVerdict* verdict);
  std::string_view Backwards(std::int64_t start, std::int64_t len);

  bool m_upper;
  TStrandView m_strand;
  TRange m_range;
  std::int64_t m_length;
  std::int64_t m_lengths;
  TCandidateFilters& m_filters;
  const TVerdictReplay* m_replay;
  const std::vector<TVerdict>* m_replayed = nullptr;
  std::int64_t m_replayFirst = 0;
  TKeptVerdicts::TPhase* m_keepPhase;
  std::vector<TVerdict>* m_keep = nullptr;
  std::size_t m_maxKeptBytes;
  const std::atomic<bool>& m_stop;
  const std::atomic<bool>& m_abandon;
  TSearchCounters* m_c = nullptr;
  std::vector<TPrimerRecord>* m_list = nullptr;
  const TProgressStep* m_step = nullptr;
  // 0-based index of the first letter other than a base at or after the current start.
  std::int64_t m_plainEnd = -1;
  std::string m_backwards;  // the longest candidate at m_backwardsStart, reversed
  std::int64_t m_backwardsStart = -1;
  bool m_halted = false;
};

}  // namespace vardelo
