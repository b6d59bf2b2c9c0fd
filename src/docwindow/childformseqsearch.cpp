// The document window's primer search run: start, completion, cancel and stop.
#include <exception>

#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>

#include "docwindow/childformseq.h"
#include "docwindow/frameparams.h"
#include "docwindow/frameprimerlist.h"
#include "docwindow/mainservices.h"
#include "docwindow/pathbytes.h"
#include "docwindow/prompt.h"
#include "docwindow/searchprogressform.h"
#include "docwindow/searchworker.h"
#include "docwindow/systemlocale.h"
#include "fileio/fileerror.h"
#include "search/readparameters.h"
#include "search/searchlog.h"
#include "search/searchrunner.h"
#include "settings/inifile.h"

namespace vardelo {

TSearchProgressForm* TChildFormSeq::ProgressForm() const { return m_progressForm; }

bool TChildFormSeq::IsSearchRunning() const { return m_searchWorker != nullptr; }

void TChildFormSeq::PSSearch() {
  // One search in the whole application: the progress slot is the lock.
  if (TSearchProgressForm* running = TSearchProgressForm::Current()) {
    running->raise();
    running->activateWindow();
    return;
  }
  m_pairList.Clear();
  m_framePrimerList->RefreshPairs();
  m_searchLog =
      std::make_unique<TSearchLog>(m_main.AppVersion().toLatin1().toStdString(), SystemDecimalSeparator());
  m_searchButton->setEnabled(false);
  m_resetButton->setEnabled(false);
  m_searchLogButton->setEnabled(false);
  Action(QStringLiteral("PSSearchLog"))->setEnabled(false);

  m_progressForm = new TSearchProgressForm(this);
  m_progressForm->ShowCentred(window());

  m_searchWorker = new TSearchWorker(m_progressForm, m_searchLog.get(), this);
  connect(m_searchWorker, &TSearchWorker::Finished, this, &TChildFormSeq::SearchFinished);
  try {
    m_frameParams->CommitEdits();
    const TSearchCountLimits limits = ReadCountLimits(IniFile(PathToBytes(ConfigPath())));
    m_searchWorker->Start(ReadParameters(m_frameParams->Parameters(), m_mol, limits), m_pairList);
  } catch (const std::exception& error) {
    FinishSearch(QString::fromLocal8Bit(SearchFailureText(error).c_str()));
    return;
  }
  if (m_progressForm) {
    m_progressForm->activateWindow();
    m_progressForm->setFocus();
  }
}

void TChildFormSeq::SearchFinished() { FinishSearch({}); }

void TChildFormSeq::FinishSearch(QString failure) {
  failure = EndSearch(failure);
  m_framePrimerList->RefreshPairs();
  m_pages->setTabVisible(PagePrimerPairs, true);
  m_pages->setCurrentIndex(PagePrimerPairs);
  if (m_pairList.Count() > 0) m_framePrimerList->SelectRow(0);
  ActionState();
  // After the progress window has gone, so that the message is the only window asking.
  if (!failure.isEmpty()) ShowError(QStringLiteral("The primer search failed!\n\n%1").arg(failure));
}

QString TChildFormSeq::EndSearch(QString failure) {
  if (m_searchWorker) {
    // A cancelled search has only been asked to stop; it must be gone before the pair list is read
    // or cleared again. It sees the stop flag before its next candidate or pair.
    disconnect(m_searchWorker, nullptr, this, nullptr);
    m_searchWorker->StopAndWait();
    if (failure.isEmpty()) failure = QString::fromLocal8Bit(m_searchWorker->Error().c_str());
    m_searchWorker->deleteLater();
    m_searchWorker = nullptr;
  }
  if (m_searchLog) {
    // The log keeps the blocks of the phases that finished; the note says the rest is missing.
    if (!failure.isEmpty()) m_searchLog->WriteFailed(failure.toLatin1().toStdString());
    try {
      m_searchLog->Save(PathToBytes(TempLogFile()));
    } catch (const TFileError& error) {
      ShowError(QStringLiteral("The search log could not be saved!\n\n%1\n%2")
                    .arg(PathFromBytes(error.Path()), QString::fromLocal8Bit(error.Reason().c_str())));
    }
    m_searchLog.reset();
  }
  m_searchButton->setEnabled(true);
  m_resetButton->setEnabled(true);
  const bool logExists = QFileInfo::exists(TempLogFile());
  Action(QStringLiteral("PSSearchLog"))->setEnabled(logExists);
  m_searchLogButton->setEnabled(logExists);
  delete m_progressForm;
  return failure;
}

void TChildFormSeq::CancelSearch(const void* progressForm) {
  if (!progressForm || progressForm != TSearchProgressForm::Current() ||
      progressForm != m_progressForm.data())
    return;
  // Stop first: no log block may follow the cancel notice.
  if (m_searchWorker) m_searchWorker->RequestStop();
  if (m_searchLog) m_searchLog->WriteCanceled();
  SearchFinished();
}

void TChildFormSeq::StopSearchAndWait() {
  if (!IsSearchRunning()) return;
  EndSearch();
  m_framePrimerList->RefreshPairs();
}

}  // namespace vardelo
