// The document window's primer search run: start, completion, cancel and stop.
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>

#include "docwindow/childformseq.h"
#include "docwindow/frameparams.h"
#include "docwindow/frameprimerlist.h"
#include "docwindow/relaxform.h"
#include "docwindow/searchcontroller.h"
#include "guikit/latin1.h"
#include "guikit/pathbytes.h"
#include "search/nopairs.h"
#include "search/readparameters.h"
#include "search/specificitycheck.h"
#include "settings/inifile.h"

namespace vardelo {

bool TChildFormSeq::IsSearchRunning() const { return m_search->Running(); }

void TChildFormSeq::ConnectSearch() {
  connect(m_search.get(), &TSearchController::Finished, this, &TChildFormSeq::SearchFinished);
  // The pairs tab appears with the first pair, while the search still runs.
  connect(m_search.get(), &TSearchController::PairsArrived, this, [this] { ActionState(); });
}

void TChildFormSeq::PSSearch() {
  // When RaiseRunningSearch reports a search in progress, no new one starts.
  if (TSearchController::RaiseRunningSearch()) return;
  // The edits are committed before the genome check, which reads the specificity settings.
  m_frameParams->CommitEdits();
  // A genome that cannot be read stops the search before it starts, and the old pairs stay.
  if (const auto problem = SpecificityProblem(m_frameParams->Parameters().Specificity())) {
    ShowError(QString::fromLocal8Bit(problem->c_str()));
    return;
  }
  // Only from here is the old result given up. The list is emptied and its no-pairs text cleared,
  // and the buttons stay disabled until SearchFinished or StopSearchAndWait turns them back on.
  m_pairList.Clear();
  m_framePrimerList->SetEmptyText(QString());
  m_framePrimerList->RefreshPairs();
  SetSearchButtonsEnabled(false);
  m_relaxButton->setEnabled(false);
  // The controller calls this to get its input. The edits are committed again and the
  // configuration is read at that moment, so the thread count and count limits come from the
  // current ini file.
  m_search->Start([this] {
    m_frameParams->CommitEdits();
    const IniFile config(PathToBytes(ConfigPath()));
    TSearchInput input = ReadParameters(m_frameParams->Parameters(), m_mol, ReadCountLimits(config));
    input.Threads = ReadSearchThreads(config);
    return input;
  });
}

void TChildFormSeq::PSWhatToRelax() {
  const std::shared_ptr<const TSearchInput> input = m_search->LastInput();
  // Without a last run's input there is nothing to advise on.
  if (!input) return;
  // Any earlier advice window is deleted first, so only the newest one stays.
  delete m_relaxForm;
  m_relaxForm = new TRelaxForm(
      *input, m_search->AdviceSearch(),
      [this](std::string_view key, double value) {
        m_frameParams->Change([&](TSearchParameters& params) { params.SetValue(key, value); });
      },
      [this](std::string_view key) { return m_frameParams->Parameters().Value(key); }, this);
  m_relaxForm->setAttribute(Qt::WA_DeleteOnClose);
  connect(m_frameParams, &TFrameParams::ParametersChanged, m_relaxForm, &TRelaxForm::ShowApplied);
  m_relaxForm->show();
}

void TChildFormSeq::SetSearchButtonsEnabled(bool enabled) {
  m_searchButton->setEnabled(enabled);
  m_resetButton->setEnabled(enabled);
  // The log button is on only while the search buttons are on and a log file exists, so disabling
  // always greys it.
  const bool log = enabled && QFileInfo::exists(TempLogFile());
  Action(TDocCommand::PSSearchLog)->setEnabled(log);
  m_searchLogButton->setEnabled(log);
}

void TChildFormSeq::SearchFinished(const QString& failure) {
  SetSearchButtonsEnabled(true);
  m_framePrimerList->RefreshPairs();
  m_pages->setTabVisible(PagePrimerPairs, true);
  m_pages->setCurrentIndex(PagePrimerPairs);
  if (m_pairList.Count() > 0) m_framePrimerList->SelectRow(0);
  // The no-pairs text needs a completed run, no failure message and an empty list. A run for which
  // Completed() is false shows a blank list instead.
  const bool noPairs = m_search->Completed() && failure.isEmpty() && m_pairList.Count() == 0;
  m_framePrimerList->SetEmptyText(noPairs ? Latin1(kNoPrimerPairsText) : QString());
  m_relaxButton->setEnabled(m_search->AdviceOffered());
  ActionState();
  // After the progress window has gone, so that the message is the only window asking.
  if (!failure.isEmpty()) ShowError(QStringLiteral("The primer search failed!\n\n%1").arg(failure));
}

void TChildFormSeq::CancelSearch(const void* progressForm) { m_search->Cancel(progressForm); }

void TChildFormSeq::StopSearchAndWait() {
  // When idle this returns at once. After a stop it restores the buttons and list, but does not
  // switch tabs.
  if (!IsSearchRunning()) return;
  m_search->StopAndWait();
  SetSearchButtonsEnabled(true);
  m_framePrimerList->RefreshPairs();
}

}  // namespace vardelo
