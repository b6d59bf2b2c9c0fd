#pragma once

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
// The search thread adds without waiting; the user-interface thread takes them all at once, when the
// search's job says a change is to be shown.
class TSearchBacklog final {
 public:
  // Nothing is added once closed.
  void AddPhaseStarted(std::int32_t range, const std::string& heading);
  void AddStep(const std::string& line);
  void AddPhaseEnded(const std::string& line);
  void AddLogged(const TSearchReport& report);

  // Everything added so far, oldest first.
  std::vector<TSearchHandOff> Take();
  // Refuses every later add and returns what was waiting.
  std::vector<TSearchHandOff> Close();

 private:
  void Add(TSearchHandOff entry);

  std::mutex m_mutex;
  std::vector<TSearchHandOff> m_entries;
  bool m_closed = false;
};

}  // namespace vardelo
