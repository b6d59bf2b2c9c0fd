#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

namespace vardelo {

// One progress call of a search phase, as TPrimerWizard would make it: a heading with the bar's range,
// `repeat` steps each showing `accepted`, the phase's end, or its log block.
struct TProgressEvent {
  enum class TKind : std::uint8_t { Heading, Step, End, Logged };
  TKind Kind = TKind::Step;
  bool Fixed = false;        // Logged: the phase yielded the fixed primer
  std::uint32_t Repeat = 1;  // Step: consecutive steps with the same count
  std::int64_t Value = 0;    // Heading: the range; Step and End: the accepted count
  std::string_view Heading;  // a string literal
};

// Carries the progress of a phase that runs on a helper thread to the search thread, which replays it
// once the phases before it have shown theirs, so that the observer sees the single-threaded sequence.
// One producer, one consumer. Steps are published in batches: the replay lags the helper by at most
// kBatchSteps steps, and a phase that is never replayed holds one event per change of its count.
class TProgressQueue final {
 public:
  static constexpr std::uint32_t kBatchSteps = 1024;

  // Producer.
  void Push(const TProgressEvent& event);
  // Producer: publishes what is held and tells the consumer that nothing follows. Call exactly once.
  void Close();

  // Consumer: waits until events are published or the queue is closed, then moves them into `events`
  // (replacing its content). False once the queue is closed and everything was taken.
  bool Take(std::vector<TProgressEvent>& events);

 private:
  void Publish(bool closing);

  std::vector<TProgressEvent> m_pending;  // producer only
  std::uint32_t m_pendingSteps = 0;       // producer only
  std::mutex m_mutex;                     // guards the three below
  std::condition_variable m_published;
  std::vector<TProgressEvent> m_ready;
  bool m_closed = false;
};

}  // namespace vardelo
