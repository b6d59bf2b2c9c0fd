#include "docwindow/searchcontroller.h"

#include <exception>

#include <QWidget>

#include "docwindow/searchprogressform.h"
#include "docwindow/searchworker.h"
#include "fileio/fileerror.h"
#include "guikit/pathbytes.h"
#include "guikit/prompt.h"
#include "guikit/systemlocale.h"
#include "search/primerpairlist.h"
#include "search/searchlog.h"
#include "search/searchrunner.h"

namespace vardelo {

TSearchController::TSearchController(QWidget& owner, TPrimerPairList& pairs, TPrompt& prompt,
                                     QString appVersion, QString logFile)
    : m_owner(owner),
      m_pairs(pairs),
      m_prompt(prompt),
      m_appVersion(std::move(appVersion)),
      m_logFile(std::move(logFile)) {}

TSearchController::~TSearchController() { StopAndWait(); }

bool TSearchController::Running() const { return m_worker != nullptr; }

TSearchProgressForm* TSearchController::ProgressForm() const { return m_progress; }

bool TSearchController::RaiseRunningSearch() {
  TSearchProgressForm* running = TSearchProgressForm::Current();
  if (!running) return false;
  running->raise();
  running->activateWindow();
  return true;
}

void TSearchController::Start(const std::function<TSearchInput()>& input) {
  m_log = std::make_unique<TSearchLog>(m_appVersion.toLatin1().toStdString(), SystemDecimalSeparator());
  m_progress = new TSearchProgressForm(&m_owner);
  m_progress->ShowCentred(m_owner.window());
  m_worker = new TSearchWorker(m_progress, m_log.get(), this);
  m_lastInput.reset();
  m_adviceSearch.reset();
  m_completed = false;
  connect(m_worker, &TSearchWorker::Finished, this, [this] {
    m_completed = m_worker->Error().empty();
    if (m_completed && m_lastInput && m_pairs.Count() < m_lastInput->PrimerPairCountLimit)
      m_adviceSearch = m_worker->EndedSearch();
    Finish({});
  });
  // Checked whenever queued progress is shown: the first pair is reported while the search still
  // runs (the pair list's count may be read meanwhile).
  m_pairsReported = false;
  connect(m_worker, &TSearchWorker::Progressed, this, [this] {
    if (m_pairsReported || m_pairs.Count() == 0) return;
    m_pairsReported = true;
    emit PairsArrived();
  });
  try {
    m_lastInput = std::make_shared<const TSearchInput>(input());
    m_worker->Start(*m_lastInput, m_pairs);
  } catch (const std::exception& error) {
    Finish(QString::fromLocal8Bit(SearchFailureText(error).c_str()));
    return;
  }
  if (m_progress) {
    m_progress->activateWindow();
    m_progress->setFocus();
  }
}

void TSearchController::Finish(QString failure) {
  failure = End(failure);
  emit Finished(failure);
}

QString TSearchController::End(QString failure) {
  if (m_worker) {
    // A cancelled search has only been asked to stop; it must be gone before the pair list is read
    // or cleared again. It sees the stop flag before its next candidate or pair.
    disconnect(m_worker, nullptr, this, nullptr);
    m_worker->StopAndWait();
    if (failure.isEmpty()) failure = QString::fromLocal8Bit(m_worker->Error().c_str());
    m_worker->deleteLater();
    m_worker = nullptr;
  }
  if (m_log) {
    // The log keeps the blocks of the phases that finished; the note says the rest is missing.
    if (!failure.isEmpty()) m_log->WriteFailed(failure.toLatin1().toStdString());
    try {
      m_log->Save(PathToBytes(m_logFile));
    } catch (const TFileError& error) {
      m_prompt.Error(QStringLiteral("The search log could not be saved!\n\n%1\n%2")
                         .arg(PathFromBytes(error.Path()), QString::fromLocal8Bit(error.Reason().c_str())));
    }
    m_log.reset();
  }
  delete m_progress;
  return failure;
}

void TSearchController::Cancel(const void* progressForm) {
  if (!progressForm || progressForm != TSearchProgressForm::Current() || progressForm != m_progress.data())
    return;
  // Stop first: no log block may follow the cancel notice.
  if (m_worker) m_worker->RequestStop();
  if (m_log) m_log->WriteCanceled();
  Finish({});
}

void TSearchController::StopAndWait() {
  if (Running()) End({});
}

}  // namespace vardelo
