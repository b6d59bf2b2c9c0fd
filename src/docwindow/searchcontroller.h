#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QString>

#include "search/searchinput.h"

class QWidget;

namespace vardelo {

class TPrimerPairList;
class TPrimerWizard;
class TPrompt;
class TSearchLog;
class TSearchProgressForm;
class TSearchWorker;

// One document window's primer search: the worker thread, the log and the progress window, from the
// start to the saved log. Lives on the user-interface thread; every signal comes from there. The
// owner holds it and destroys it before the pair list.
class TSearchController final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TSearchController)

 public:
  // `owner` is the document window: it parents the progress window and receives its cancel event.
  // The log is saved to `logFile`; a failed save is reported through `prompt`.
  TSearchController(QWidget& owner, TPrimerPairList& pairs, TPrompt& prompt, QString appVersion,
                    QString logFile);
  ~TSearchController() override;

  // One search in the whole application: when one runs anywhere, its progress window comes to the
  // front and true is returned.
  static bool RaiseRunningSearch();
  // Shows the progress window and starts the search on what `input` reads; `input` may throw, and
  // then the search ends at once as failed.
  void Start(const std::function<TSearchInput()>& input);
  bool Running() const;
  // What the last search read; null before any and while the input is being read.
  std::shared_ptr<const TSearchInput> LastInput() const { return m_lastInput; }
  // "What to relax..." is offered: the last search ran to its end by itself (neither cancelled,
  // stopped nor failed) and found fewer pairs than its limit.
  // The last search ran to its end by itself: neither cancelled, stopped nor failed.
  bool Completed() const { return m_completed; }
  bool AdviceOffered() const { return m_adviceSearch != nullptr; }
  // The last search while the advice is offered, for the advice to start from; null otherwise.
  std::shared_ptr<const TPrimerWizard> AdviceSearch() const { return m_adviceSearch; }
  TSearchProgressForm* ProgressForm() const;
  // The progress window's Cancel: the log gets its cancel notice and the search ends.
  void Cancel(const void* progressForm);
  // Stops the search and waits for its thread; the log is saved; Finished is not emitted.
  void StopAndWait();

 signals:
  // The search ended by itself, failed or was cancelled; the log is saved and the progress window
  // is gone. `failure` is the reason of a failed search, empty otherwise.
  void Finished(const QString& failure);
  // The pair list got its first pair while the search runs.
  void PairsArrived();

 private:
  void Finish(QString failure);
  // Ends the search state and returns `failure`, or else the search thread's error.
  QString End(QString failure);

  QWidget& m_owner;
  TPrimerPairList& m_pairs;
  TPrompt& m_prompt;
  QString m_appVersion;
  QString m_logFile;
  std::unique_ptr<TSearchLog> m_log;
  QPointer<TSearchWorker> m_worker;
  QPointer<TSearchProgressForm> m_progress;
  bool m_pairsReported = false;
  bool m_completed = false;
  std::shared_ptr<const TSearchInput> m_lastInput;
  // Held only while the advice is offered: the advice starts from it instead of searching again.
  std::shared_ptr<const TPrimerWizard> m_adviceSearch;
};

}  // namespace vardelo
