#pragma once

#include <atomic>
#include <memory>

#include <QObject>
#include <QPointer>

#include "search/searchinput.h"
#include "search/searchobserver.h"
#include "search/searchrunner.h"

namespace vardelo {

class TPrimerPairList;
class TPrimerWizard;
class TSearchLog;
class TSearchProgressForm;

// Runs one primer search on a thread of its own, one priority step below normal. Every progress
// update and log write is handed to the thread of this object (the user-interface thread) and the
// search waits for it; once a stop is requested those hand-offs do nothing. Finished is emitted on the
// user-interface thread after the search thread has ended, unless the search was stopped from here.
class TSearchWorker final : public QObject, public TSearchObserver {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TSearchWorker)

 public:
  // `progress` and `log` may be null; neither is touched after a stop was requested.
  TSearchWorker(TSearchProgressForm* progress, TSearchLog* log, QObject* parent = nullptr);
  // Stops the search and waits for its thread.
  ~TSearchWorker() override;

  // Creates the search from `input` (repeat masking runs here), shows its creation lines and starts
  // it. `pairs` must outlive the search. Throws what creating the search throws.
  void Start(TSearchInput input, TPrimerPairList& pairs);
  // Sets the stop flag; from now on no hand-off reaches the progress window or the log.
  void RequestStop();
  // Requests stop and blocks until the search thread has ended, meanwhile releasing any hand-off the
  // search is waiting on. Finished is not emitted afterwards.
  void StopAndWait();
  // Started and its thread has not ended yet.
  bool Running() const { return m_started && !m_ended.load(); }
  // Why the search ended on an error (out of memory while building an index, say); empty when it
  // did not. Final once the thread has ended.
  std::string Error() const { return m_runner.Error(); }

 signals:
  void Finished();
  // After each hand-off, on the user-interface thread, while the search thread waits.
  void Progressed();

 public:
  // The observer side: called on the search thread, each handed to this object's thread.
  void PhaseStarted(std::int32_t range, const std::string& heading) override;
  void ProgressStepped(const std::string& line) override;
  void PhaseEnded(const std::string& line) override;
  void PhaseLogged(const TSearchReport& report) override;

 private:
  // Runs `step` on this object's thread and waits for it; skipped once stop was requested.
  template <typename Step>
  void HandOff(Step step);

  QPointer<TSearchProgressForm> m_progress;
  TSearchLog* m_log;
  TSearchRunner m_runner;
  bool m_started = false;
  std::atomic<bool> m_ended{false};
  std::atomic<bool> m_stopRequested{false};
  bool m_silenced = false;  // UI thread only: no Finished after StopAndWait
};

}  // namespace vardelo
