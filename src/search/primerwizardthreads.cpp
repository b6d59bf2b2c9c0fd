// The parts of TPrimerWizard that spread a search over several threads. Helpers never call the
// observer: their progress reaches it through the thread that runs Execute, in single-threaded order.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "search/pairfilters.h"
#include "search/primerwizard.h"

namespace vardelo {

namespace {

// Joins a helper on every way out of the scope that started it; on an early way out (an exception
// here) it first tells the helper to give up.
class THelperJoin final {
 public:
  THelperJoin(std::vector<std::thread>& helpers, std::atomic<bool>& abandon)
      : m_helpers(helpers), m_abandon(abandon) {}
  THelperJoin(const THelperJoin&) = delete;
  THelperJoin& operator=(const THelperJoin&) = delete;
  ~THelperJoin() {
    if (std::uncaught_exceptions() > m_exceptions) m_abandon.store(true, std::memory_order_release);
    for (std::thread& helper : m_helpers) {
      if (helper.joinable()) helper.join();
    }
  }

 private:
  std::vector<std::thread>& m_helpers;
  std::atomic<bool>& m_abandon;
  int m_exceptions = std::uncaught_exceptions();
};

}  // namespace

void TPrimerWizard::SearchPrimersConcurrently() {
  TProgressQueue queue;
  TProgressQueue*& deferred = m_deferred[static_cast<int>(TSearchPhase::Lower)];
  deferred = &queue;
  // Outlives the helper, whichever way this ends.
  const std::unique_ptr<TProgressQueue*, void (*)(TProgressQueue**)> undefer(
      &deferred, [](TProgressQueue** slot) { *slot = nullptr; });
  std::exception_ptr failure;
  std::vector<std::thread> helpers;
  {
    THelperJoin join(helpers, m_abandon);
    helpers.emplace_back([this, &queue, &failure] {
      try {
        SearchPrimers(TSearchPhase::Lower);
      } catch (...) {
        failure = std::current_exception();
      }
      queue.Close();
    });
    SearchPrimers(TSearchPhase::Upper);
    Replay(TSearchPhase::Lower, queue);
  }
  if (failure) std::rethrow_exception(failure);
}

void TPrimerWizard::Replay(TSearchPhase phase, TProgressQueue& queue) {
  std::vector<TProgressEvent> events;
  while (queue.Take(events)) {
    for (const TProgressEvent& event : events) {
      switch (event.Kind) {
        case TProgressEvent::TKind::Heading:
          EmitHeading(static_cast<std::int32_t>(event.Value), event.Heading);
          break;
        case TProgressEvent::TKind::Step:
          for (std::uint32_t i = 0; i < event.Repeat; ++i) EmitStep(event.Value);
          break;
        case TProgressEvent::TKind::End:
          EmitPhaseEnd(event.Value);
          break;
        case TProgressEvent::TKind::Logged:
          EmitLog(phase, event.Fixed);
          break;
      }
    }
  }
}

// Helpers check whole rows ahead without the count limit, in the order they claim them; this thread
// takes the rows in order and appends their pairs. The row where the limit falls is checked again
// here, one pair after the other, so that the counters stop exactly where one thread's would.
bool TPrimerWizard::SearchPairRowsShared(TSearchCounters& c) {
  struct TRow {
    TSearchCounters counters;            // the rejections only
    std::vector<std::int32_t> accepted;  // lower indexes, ascending
    bool ready = false;
  };
  const auto lowerCount = static_cast<std::int64_t>(m_lower.size());
  const auto rowCount = m_upper.size();
  const std::int64_t limit = m_input.PrimerPairCountLimit;
  // About 64 k checks per claim keeps the claims cheap and the replay close behind.
  const auto rowsPerClaim =
      static_cast<std::size_t>(std::max<std::int64_t>(1, (std::int64_t{1} << 16) / lowerCount));
  std::vector<TRow> rows(rowCount);
  std::mutex mutex;  // guards TRow::ready and `failure`
  std::condition_variable rowReady;
  std::atomic<std::size_t> nextRow{0};
  std::atomic<std::int64_t> acceptedAhead{0};  // over finished rows: past the limit, later rows are moot
  std::atomic<bool> done{false};
  std::exception_ptr failure;

  const auto helper = [&] {
    try {
      while (!Halted() && !done.load(std::memory_order_acquire) &&
             acceptedAhead.load(std::memory_order_relaxed) < limit) {
        const std::size_t first = nextRow.fetch_add(rowsPerClaim);
        if (first >= rowCount) break;
        const std::size_t last = std::min(rowCount, first + rowsPerClaim);
        std::int64_t accepted = 0;
        for (std::size_t i = first; i < last; ++i) {
          TRow& row = rows[i];
          for (std::int64_t j = 0; j < lowerCount; ++j) {
            if (PassesPairFilters(m_params, m_customFixed, m_upper[i], m_lower[j], row.counters)) {
              row.accepted.push_back(static_cast<std::int32_t>(j));
            }
          }
          accepted += static_cast<std::int64_t>(row.accepted.size());
        }
        acceptedAhead.fetch_add(accepted, std::memory_order_relaxed);
        {
          const std::lock_guard lock(mutex);
          for (std::size_t i = first; i < last; ++i) rows[i].ready = true;
        }
        rowReady.notify_one();
      }
    } catch (...) {
      const std::lock_guard lock(mutex);
      if (!failure) failure = std::current_exception();
      done.store(true, std::memory_order_release);
    }
    rowReady.notify_one();
  };

  std::vector<std::thread> helpers;
  bool finished = true;
  {
    THelperJoin join(helpers, m_abandon);
    for (int t = 0; t < m_threads; ++t) helpers.emplace_back(helper);
    for (std::size_t i = 0; i < rowCount; ++i) {
      {
        std::unique_lock lock(mutex);
        // The helpers give up on a stop without saying so: look at the flag now and then.
        while (!rows[i].ready && !failure && !StopRequested()) {
          rowReady.wait_for(lock, std::chrono::milliseconds(20));
        }
        if (failure) break;
      }
      if (StopRequested()) {
        finished = false;
        break;
      }
      TRow& row = rows[i];
      const auto rowAccepted = static_cast<std::int64_t>(row.accepted.size());
      if (c.Accepted + rowAccepted >= limit) {
        finished = PairRow(m_upper[i], c) != TRowEnd::Stopped;
        break;
      }
      for (const std::int32_t j : row.accepted) {
        if (j == lowerCount - 1) break;
        AppendPair(m_upper[i], m_lower[j]);
        ++c.Accepted;
      }
      if (lowerCount > 0) EmitStep(c.Accepted);
      if (StopRequested()) {
        finished = false;
        break;
      }
      if (!row.accepted.empty() && row.accepted.back() == lowerCount - 1) {
        AppendPair(m_upper[i], m_lower[lowerCount - 1]);
        ++c.Accepted;
      }
      c += row.counters;
      std::vector<std::int32_t>().swap(row.accepted);
    }
    done.store(true, std::memory_order_release);
  }
  if (failure) std::rethrow_exception(failure);
  return finished;
}

}  // namespace vardelo
