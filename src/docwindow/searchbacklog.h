#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "search/searchobserver.h"

namespace vardelo {

// One observer call waiting for the user-interface thread. Consecutive steps are merged into one
// entry: `steps` of them, ending on `text`.
struct TSearchHandOff {
  enum class TKind { PhaseStarted, Stepped, PhaseEnded, Logged };
  TKind Kind = TKind::Stepped;
  std::int32_t Range = 0;
  std::int32_t Steps = 0;
  std::string Text;
  TSearchReport Report;
};

// The observer calls of a running search that the user-interface thread has not taken yet, in order.
// The search thread adds without waiting; the user-interface thread takes them all at once. It also
// decides when a take is due: at once for phase boundaries and log blocks, for steps at most every
// `interval`, so that the window repaints only as often as a person can see it.
class TSearchBacklog final {
 public:
  explicit TSearchBacklog(std::chrono::milliseconds interval)
      : m_interval(interval), m_lastTake(TClock::now() - interval) {}

  // Each returns true when the caller must schedule a take (none is scheduled yet and one is due).
  // Nothing is added once closed.
  bool AddPhaseStarted(std::int32_t range, const std::string& heading);
  bool AddStep(const std::string& line);
  bool AddPhaseEnded(const std::string& line);
  bool AddLogged(const TSearchReport& report);

  // Everything added so far, oldest first; the next add may schedule a take again.
  std::vector<TSearchHandOff> Take();
  // Refuses every later add and returns what was waiting.
  std::vector<TSearchHandOff> Close();

 private:
  using TClock = std::chrono::steady_clock;
  // Appends a phase boundary or log block under the lock; a take is due at once.
  bool Add(TSearchHandOff entry);

  const std::chrono::milliseconds m_interval;
  std::mutex m_mutex;
  std::vector<TSearchHandOff> m_entries;
  TClock::time_point m_lastTake;
  bool m_takeScheduled = false;
  bool m_closed = false;
};

}  // namespace vardelo
