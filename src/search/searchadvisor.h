#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "search/relaxation.h"
#include "search/searchcounters.h"
#include "search/searchinput.h"

namespace vardelo {

class TPrimerPairList;
class TPrimerWizard;

// The most a search run for the advice to follow spends on keeping its verdicts.
constexpr std::size_t kAdviceVerdictBytes = std::size_t{64} << 20;

// What relaxing one criterion alone would have changed: accepted upper primers, lower primers and
// pairs, each as the search counts them with its count limits, minus what the search accepted
// (negative when a count limit, reached sooner, cut the list earlier).
struct TRelaxAdvice {
  TRelaxation Change;
  std::int64_t Upper = 0;
  std::int64_t Lower = 0;
  std::int64_t Pairs = 0;
  // A count limit was reached with the change: more would have been accepted without it.
  bool Capped = false;
};

// Why a finished search found few pairs and what to relax: starts from the search as it ran (run here
// once more unless the caller's own is handed over by Follow), then searches once per relaxation that applies
// to it (RelaxationsAfter), each with that one change. A change only the pair filters read is tried on the
// accepted primer lists alone; the others search again, looking only at the candidates the first
// run's verdicts leave in doubt, with the indexes of the first run when the change leaves them valid.
// Qt-free and blocking: run it on a thread of its own. RequestStop, Done and Total may be called from
// any thread meanwhile; the results are read after Run has returned.
class TSearchAdvisor final {
 public:
  // `input` as the search took it. `threads`: how many searches run at once, 0 for one per core.
  explicit TSearchAdvisor(TSearchInput input, int threads = 0);
  ~TSearchAdvisor();
  TSearchAdvisor(const TSearchAdvisor&) = delete;
  TSearchAdvisor& operator=(const TSearchAdvisor&) = delete;

  // For a caller that runs the search itself, before Run: Run starts from `search`, made from the same
  // input with TSearchReuse::KeepVerdictBytes, when it ran to its end and kept every verdict; otherwise Run
  // searches again.
  void Follow(std::shared_ptr<const TPrimerWizard> search);
  // After Run: it started from the caller's search instead of searching again.
  bool Followed() const { return m_first && !m_firstPairs; }

  // True when every relaxation was tried; false when stopped or failed (Error says why).
  bool Run();
  // Stops the running searches; Run returns soon after.
  void RequestStop();
  bool StopRequested() const { return m_stop.load(std::memory_order_acquire); }

  // Before Run: `changed` is called, on one of Run's threads, each time Done or Total has changed.
  void OnProgress(std::function<void()> changed) { m_progressed = std::move(changed); }
  // Searches ended so far and to run in all; Total is 0 until the first run has ended.
  int Done() const { return m_done.load(std::memory_order_acquire); }
  int Total() const { return m_total.load(std::memory_order_acquire); }

  // After Run: the first run's counters (upper, lower, pairs), the advice ranked by pairs gained,
  // then by primers gained, and the uniqueness hint when it applies.
  const TSearchCounters& Counters(TSearchPhase phase) const { return m_counters[static_cast<int>(phase)]; }
  const std::vector<TRelaxAdvice>& Advice() const { return m_advice; }
  const std::optional<TUniquenessHint>& Hint() const { return m_hint; }
  std::string Error() const;

 private:
  // Runs `wizard` unless stop was requested, reachable by RequestStop meanwhile. False when stopped.
  bool Execute(TPrimerWizard& wizard);
  TSearchInput WithStrands() const;
  struct TChangedSearch;
  struct TTryOptions {
    const TPrimerWizard* remasked = nullptr;  // a repeat change replays its verdicts, else the first run's
    bool keep = false;                        // keep the search and its verdicts for the next change
    int threads = 1;
  };
  // Searches with the change; returns the search when `how.keep`.
  std::unique_ptr<TChangedSearch> Try(TRelaxAdvice& advice, const TPrimerWizard& first, TTryOptions how);
  void TryPairs(TRelaxAdvice& advice, const TPrimerWizard& first) const;
  void Fail(std::string text);

  // The search's input: its strands apart, since only the repeat changes search them anew.
  std::string m_sequence;
  std::string m_complement;
  TSearchInput m_input;
  int m_threads;
  int m_searchThreads = 1;  // per search of a change
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_done{0};
  std::atomic<int> m_total{0};
  std::function<void()> m_progressed;
  mutable std::mutex m_mutex;  // guards m_running and m_error
  std::vector<TPrimerWizard*> m_running;
  std::string m_error;
  TSearchCounters m_counters[3];
  std::vector<TRelaxAdvice> m_advice;
  std::optional<TUniquenessHint> m_hint;
  std::shared_ptr<const TPrimerWizard> m_first;
  std::unique_ptr<TPrimerPairList> m_firstPairs;  // the pairs of a first search run here
};

}  // namespace vardelo
