#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include <QObject>
#include <QString>

namespace vardelo {

// One piece of long work of a window (a search, the advice, a retrieval...), run on a thread of
// its own while the window stays responsive. The window is a view of the job: the work keeps its
// state in its own engine, says when that state changed, and the window reads it when told.
//
// Contract, every signal on the thread that owns the job (the window's):
// - Start runs `work` on a new thread; again only once the run before has ended (Finished or
//   Failed emitted), never after StopAndWait. `stop`, when given, is how RequestStop
//   reaches the engine's own stop flag; it is called on the window thread and must be thread-safe.
// - The work calls Changed (any thread, never blocks, never waits for the window). Progressed
//   follows: for Changed(true) as soon as the window thread is free, otherwise at most every
//   `interval` (about 30 a second by default); changes in between are merged into one Progressed.
// - When the work returns, Finished; when it throws, Failed with the exception's text. Exactly one
//   of them, after the thread has been joined and after a last Progressed for any change not yet
//   shown, so the view always shows the final state.
// - RequestStop sets StopRequested and, while the work runs, calls `stop` (an engine that has
//   returned keeps its state: a finished search is not marked stopped); no Progressed follows, but
//   Finished or Failed still does once the work has returned.
// - StopAndWait requests stop and joins the thread; nothing is emitted afterwards. The destructor
//   does the same, so a window may simply delete its job.
class TBackgroundJob final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TBackgroundJob)

 public:
  using TWork = std::function<void()>;
  using TStop = std::function<void()>;

  explicit TBackgroundJob(QObject* parent = nullptr,
                          std::chrono::milliseconds interval = std::chrono::milliseconds(33));
  ~TBackgroundJob() override;

  void Start(TWork work, TStop stop = {});
  // Started, and Finished or Failed not yet emitted (nor StopAndWait called).
  bool Running() const { return m_running; }
  void RequestStop();
  bool StopRequested() const { return m_stopRequested.load(std::memory_order_acquire); }
  void StopAndWait();

  // From the work: its state changed; `now` for a change the view must show at once (a phase
  // boundary, a log block).
  void Changed(bool now = false);

 signals:
  void Progressed();
  void Finished();
  void Failed(const QString& message);

 private:
  void Deliver();
  void Ended(QString failure, bool failed);

  const std::chrono::milliseconds m_interval;
  TStop m_stop;
  std::thread m_thread;
  bool m_running = false;  // window thread only
  bool m_silenced = false;
  std::atomic<bool> m_stopRequested{false};
  std::atomic<bool> m_workReturned{false};

  using TClock = std::chrono::steady_clock;
  std::mutex m_mutex;  // guards the delivery state below
  bool m_changed = false;
  bool m_scheduled = false;
  TClock::time_point m_lastDelivery;
};

}  // namespace vardelo
