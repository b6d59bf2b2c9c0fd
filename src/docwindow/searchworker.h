#pragma once

#include <memory>
#include <string>

#include <QObject>
#include <QPointer>

#include "docwindow/searchbacklog.h"
#include "guikit/backgroundjob.h"
#include "search/searchinput.h"
#include "search/searchobserver.h"

namespace vardelo {

class TPrimerPairList;
class TPrimerWizard;
class TSearchLog;
class TSearchProgressForm;

// Runs one primer search as a background job, one priority step below normal, and shows it: progress
// updates and log writes reach the user-interface thread without the search waiting, phase boundaries
// and log blocks at once, steps about 30 times a second at most. Once a stop is requested, only the
// log blocks already queued are still written. Finished is emitted on the user-interface thread after
// the search thread has ended and everything queued was shown and logged, unless the search was
// stopped from here.
class TSearchWorker final : public QObject, public TSearchObserver {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TSearchWorker)

 public:
  // `progress` and `log` may be null; neither is touched after a stop was requested (the request
  // itself writes the log blocks already queued).
  TSearchWorker(TSearchProgressForm* progress, TSearchLog* log, QObject* parent = nullptr);
  ~TSearchWorker() override;

  // Creates the search from `input` (repeat masking runs here), shows its creation lines and starts
  // it. `pairs` must outlive the search. Throws what creating the search throws. The search keeps its
  // verdicts for the advice (kAdviceVerdictBytes at most).
  void Start(TSearchInput input, TPrimerPairList& pairs);
  // The search once its thread has ended, for the advice to follow; null before.
  std::shared_ptr<const TPrimerWizard> EndedSearch() const { return m_ended ? m_search : nullptr; }
  // Sets the stop flag and writes the log blocks already queued; from now on nothing reaches the
  // progress window or the log.
  void RequestStop();
  // Requests stop and blocks until the search thread has ended. Finished is not emitted afterwards.
  void StopAndWait();
  bool Running() const { return m_job.Running(); }
  // Why the search ended on an error (out of memory while building an index, say); empty when it
  // did not. Final once Finished was emitted.
  std::string Error() const { return m_error; }

 signals:
  void Finished();
  // After queued updates were shown, on the user-interface thread, while the search may still run.
  void Progressed();

 public:
  // The observer side: called on the search thread, each queued for this object's thread.
  void PhaseStarted(std::int32_t range, const std::string& heading) override;
  void ProgressStepped(const std::string& line) override;
  void PhaseEnded(const std::string& line) override;
  void PhaseLogged(const TSearchReport& report) override;

 private:
  // Shows and logs everything queued so far; on this object's thread.
  void ShowQueued();
  void Ended();
  void Apply(const TSearchHandOff& handOff);
  void WriteLog(const TSearchReport& report);

  QPointer<TSearchProgressForm> m_progress;
  TSearchLog* m_log;
  TSearchBacklog m_backlog;
  std::shared_ptr<TPrimerWizard> m_search;
  std::string m_error;
  bool m_ended = false;
  // Last: it is stopped and joined before the search and the backlog go.
  TBackgroundJob m_job{this};
};

}  // namespace vardelo
