#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "batch/pairrank.h"
#include "search/searchcounters.h"
#include "search/searchinput.h"
#include "settings/searchparameters.h"

namespace vardelo {

struct TBatchTarget;
class TPrimerWizard;

// What every target's search shares.
struct TBatchSearch {
  // The Tm method, its conditions and the count limits; no strands.
  TSearchInput Prototype;
  // The search's own parameters, with a range bound above every target's length.
  TSearchParameters Params;
  std::int32_t Top = 5;  // pairs kept per target
};

// One target's outcome.
struct TBatchResult {
  // "ok", "no_pairs", "too_short" or "error:<reason>".
  std::string Status;
  std::vector<TRankedPair> Pairs;  // best first; empty unless "ok"
  TSearchCounters Counters[3];     // by TSearchPhase, of a target that was searched
  bool Searched = false;
};

// The input of `target`'s search: the shared parameters bounded by its length, its region and product
// bounds narrowing them, one thread. Empty Status when it can be searched; otherwise the result to
// report ("too_short" below two shortest primers or the minimum product).
TSearchInput TargetSearchInput(const TBatchSearch& search, const TBatchTarget& target, std::string& status);

// Runs the targets' searches, `threads` at a time, each single-threaded; results[k] is targets[k]'s.
class TBatchRunner final {
 public:
  // Called on the thread that runs Run about four times a second with the count of finished targets;
  // returning false stops the run.
  using TPoll = std::function<bool(std::int64_t done)>;

  // False when `poll` stopped it; the results are then incomplete.
  bool Run(const TBatchSearch& search, const std::vector<TBatchTarget>& targets, int threads,
           std::vector<TBatchResult>& results, const TPoll& poll);

  // One target on the calling thread.
  TBatchResult RunTarget(const TBatchSearch& search, const TBatchTarget& target, std::size_t worker = 0);

 private:
  void Stop();

  std::atomic<bool> m_stop{false};
  std::mutex m_mutex;  // guards m_active
  std::vector<TPrimerWizard*> m_active;
};

}  // namespace vardelo
