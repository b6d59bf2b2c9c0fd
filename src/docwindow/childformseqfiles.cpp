// The document window's file commands, close query, order sheet and export to Tessaron.
#include <QDate>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include "docwindow/childformseq.h"
#include "docwindow/formprintpreview.h"
#include "docwindow/frameparams.h"
#include "docwindow/frameprimerlist.h"
#include "docwindow/ordersheetexport.h"
#include "docwindow/saveerror.h"
#include "docwindow/tessaronexport.h"
#include "fileio/fileerror.h"
#include "fileio/fileio.h"
#include "guikit/mainservices.h"
#include "guikit/pathbytes.h"
#include "guikit/prompt.h"
#include "guikit/scratchfolder.h"
#include "guikit/systemlocale.h"
#include "report/resultsreport.h"
#include "search/searchsetup.h"

namespace vardelo {

namespace {

// Gives the folder that holds the chosen file: "/data/run/a.seq" gives "/data/run". Each save
// dialog here stores this as the working folder before writing, so the folder is kept even when
// the write then fails.
QString FolderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

}  // namespace

// ---- Open ----

void TChildFormSeq::FileOpen() {
  // Without a file name there is nothing to load, so the history, parameters and actions stay as
  // they are.
  if (m_mol.FileName().empty()) return;
  const std::string fileName = m_mol.FileName();
  // The document passes over a missing file without a word; the user must learn why nothing opened.
  if (!QFileInfo(PathFromBytes(fileName)).isFile()) ShowError(QString::fromLatin1(kMsgFileNotLoaded));
  // A failed load is reported, and the method then goes on to the same checks as a loaded file, so
  // an empty sequence still closes the window below.
  try {
    m_mol.OpenFromFile(fileName);
  } catch (const TFileError& error) {
    ShowError(QStringLiteral("File do not exists or could not be loaded!\n\n%1\n%2")
                  .arg(PathFromBytes(error.Path()), QString::fromLocal8Bit(error.Reason().c_str())));
  }
  // CloseSelf only queues the close, so the project and history steps below still run in this
  // call.
  if (m_mol.Sequence().empty()) CloseSelf();
  // A project file also carries search parameters. They are loaded using the separator read before
  // the change. m_savedProject is taken afterwards, so ProjectChanged measures later edits from
  // this loaded state.
  if (IsProjectFile(m_mol.FileName())) {
    m_framePrimerList->RefreshPairs();
    const char separator = m_frameParams->DecimalSeparator();
    m_frameParams->Change(
        [&](TSearchParameters& params) { LoadProjectParameters(params, m_mol, separator); });
    m_savedProject = TProjectState(m_mol, m_frameParams->Parameters());
  }
  // The history is cleared and the loaded primers become the baseline, so undo cannot step back
  // across the open.
  ResetHistory();
  ActionState();
}

void TChildFormSeq::CloseSelf() {
  // Nothing was loaded, so there is nothing to ask about; the close runs after the caller's steps.
  m_closeQueryEnabled = false;
  // Inside an MDI area the frame window is the one to close; a standalone form closes itself.
  QWidget* target = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
  // Because the close is queued, it waits for the event loop and happens after the caller's
  // remaining steps.
  QMetaObject::invokeMethod(target, &QWidget::close, Qt::QueuedConnection);
}

// ---- Save sequence ----

void TChildFormSeq::FileSaveSequence() {
  // A document that was never saved, or that is not bound to a file, goes to Save as. So does one
  // whose target ConfirmSaveTarget turns down.
  if (m_mol.FileName().empty() || !m_mol.HasFile()) return FileSaveSequenceAs();
  const QString path = PathFromBytes(m_mol.FileName());
  // A file opened from the scratch folder goes elsewhere unless the user insists.
  if (!ConfirmSaveTarget(m_main.Prompt(), path, m_main.ScratchDir())) return FileSaveSequenceAs();
  SaveSequenceTo(path);
}

void TChildFormSeq::FileSaveSequenceAs() {
  const QString chosen = m_main.AskSaveSequenceFileName(PathFromBytes(m_mol.FileName()));
  // An empty answer means the dialog was cancelled: nothing is saved and the working folder stays.
  if (chosen.isEmpty()) return;
  m_main.SetWorkingDir(FolderOf(chosen));
  SaveSequenceTo(chosen);
}

// Parameters are saved only for a project target. Pending field edits are committed first so the
// file holds them. The snapshot is refreshed only once SaveDocument has returned, so a save that
// throws leaves the project counted as changed.
void TChildFormSeq::SaveSequenceTo(const QString& fileName) {
  try {
    const std::string path = PathToBytes(fileName);
    if (SavesParameters(m_mol, path)) m_frameParams->CommitEdits();
    SaveDocument(m_mol, m_frameParams->Parameters(), path, m_frameParams->DecimalSeparator());
    if (SavesParameters(m_mol, path)) m_savedProject = TProjectState(m_mol, m_frameParams->Parameters());
  } catch (const TFileError& error) {
    ShowError(SaveErrorText(error));
  }
  // Runs after success and failure alike, so the actions show whatever state the save left.
  ActionState();
}

// ---- Save results ----

void TChildFormSeq::FileSaveResults() {
  // Save results asks for a name until a report has been written under one.
  if (m_resultsFileName.isEmpty()) return FileSaveResultsAs();
  WriteResultsTo(m_resultsFileName);
}

void TChildFormSeq::FileSaveResultsAs() {
  const QString suggested = m_resultsFileName.isEmpty() ? QStringLiteral("Results.rtf") : m_resultsFileName;
  const QString chosen = m_main.AskSaveResultsFileName(suggested);
  if (chosen.isEmpty()) return;
  m_main.SetWorkingDir(FolderOf(chosen));
  QString name = chosen;
  // Only .txt and .rtf are kept: "run.csv" becomes "run.csv.rtf", and a name without an extension
  // gets ".rtf".
  const std::string extension = FileExtension(PathToBytes(name));
  if (extension != ".txt" && extension != ".rtf") name += QStringLiteral(".rtf");
  // The name is kept only once a report was written under it.
  if (WriteResultsTo(name)) m_resultsFileName = name;
}

// The header carries the program version, today's date in the system's short form and the
// document's decimal separator. False means the error has already been shown, which lets print and
// preview stop.
bool TChildFormSeq::WriteResultsTo(const QString& fileName) {
  TResultsHeader header;
  header.Version = m_main.AppVersion().toLatin1().toStdString();
  header.Date = SystemShortDate();
  header.DecimalSeparator = m_mol.DecimalSeparator();
  try {
    WriteResults(PathToBytes(fileName), m_mol, header);
    return true;
  } catch (const TFileError& error) {
    ShowError(SaveErrorText(error));
    return false;
  }
}

// ---- Print, preview, search log ----

void TChildFormSeq::FilePrintPreview() {
  // The report goes to the scratch file first, and the preview is given m_resultsFileName. If the
  // write fails, no preview opens.
  if (!WriteResultsTo(m_tempResultsFile.Path())) return;
  TFormPrintPreview preview(m_main, m_resultsFileName, m_tempResultsFile.Path(), this);
  preview.exec();
}

void TChildFormSeq::FilePrint() {
  // Uses the same scratch report as the preview, but goes straight to the print dialog without
  // showing the preview.
  if (!WriteResultsTo(m_tempResultsFile.Path())) return;
  TFormPrintPreview preview(m_main, m_resultsFileName, m_tempResultsFile.Path(), this);
  preview.PrintDialogExecuteClick();
}

void TChildFormSeq::PSSearchLog() {
  if (!QFileInfo::exists(TempLogFile())) return;
  // The log keeps a name of its own: its Save as must not become the target of Save results.
  TFormPrintPreview preview(m_main, m_searchLogFileName, TempLogFile(), this);
  // Only the width is set; the preview keeps its own height.
  preview.resize(520, preview.height());
  preview.exec();
}

// ---- Close ----

void TChildFormSeq::FileClose() {
  // Chooses the frame or the widget the same way CloseSelf does, but closes at once and leaves the
  // close query as it is.
  QWidget* target = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
  target->close();
}

// True lets the window close. A file-bound, unmodified document with an unchanged project closes
// without asking. Cancel keeps the window open, and No discards the changes.
bool TChildFormSeq::CloseQuery() {
  if (m_mol.HasFile() && !m_mol.Modified() && !ProjectChanged()) return true;
  const QString name = QFileInfo(PathFromBytes(m_mol.FileName())).fileName();
  const TPromptAnswer answer = m_main.Prompt().AskYesNoCancel(
      QStringLiteral("File (") + name + QStringLiteral(") has been changed! Do you want to save changes?"));
  if (answer == TPromptAnswer::Cancel) return false;
  if (answer == TPromptAnswer::No) return true;
  // Yes: always through the save dialog.
  m_mol.SetHasFile(false);
  FileSaveSequence();
  return m_mol.HasFile() && !m_mol.Modified();
}

// Not const, because uncommitted field edits are committed before the comparison. A document that
// is not a project never counts as changed here.
bool TChildFormSeq::ProjectChanged() {
  if (!IsProjectFile(m_mol.FileName())) return false;
  // Typed but not yet committed parameters count as changes.
  m_frameParams->CommitEdits();
  return TProjectState(m_mol, m_frameParams->Parameters()) != m_savedProject;
}

// ---- Export order sheet ----

void TChildFormSeq::ExportOrderSheet(bool wholeList) {
  // wholeList takes every pair in the results list; otherwise the document's current primers are
  // used. Both are named from OrderSheetName. With no oligos, no dialog opens.
  const std::string name = OrderSheetName(m_mol);
  const std::vector<TOrderOligo> oligos =
      wholeList ? PairListOligos(m_pairList, name) : CurrentPrimerOligos(m_mol, name);
  if (oligos.empty()) return;
  const QString chosen =
      m_main.AskSaveOrderSheetFileName(QString::fromLatin1(name.c_str()) + QStringLiteral(".csv"));
  if (chosen.isEmpty()) return;
  m_main.SetWorkingDir(FolderOf(chosen));
  try {
    WriteFileAtomically(PathToBytes(chosen), OrderSheetCsv(oligos));
  } catch (const TFileError& error) {
    ShowError(SaveErrorText(error));
  }
}

// ---- Export to Tessaron ----

void TChildFormSeq::ExportUpperToTessaron() { ExportToTessaron(true); }

void TChildFormSeq::ExportLowerToTessaron() { ExportToTessaron(false); }

void TChildFormSeq::ExportToTessaron(bool upper) {
  // The upper primer is taken as stored and the lower one from LowerPrimer53. The file name is
  // passed as Latin-1 bytes.
  const std::string& primer = upper ? m_mol.UpperPrimer() : m_mol.LowerPrimer53();
  const QByteArray record =
      TessaronRecord(TessaronText(primer, PathFromBytes(m_mol.FileName()).toLatin1().toStdString(), upper));
  // If the record reaches a running Tessaron, the export is done. Otherwise Tessaron is started
  // and, after a one-second wait, the record is sent once more without checking the answer.
  if (SendToTessaron(record)) return;
  const int result = StartTessaron(m_main.TessaronPath());
  // The wait keeps the user interface alive; the window may go meanwhile.
  QPointer<TChildFormSeq> alive(this);
  QEventLoop wait;
  QTimer::singleShot(1000, &wait, &QEventLoop::quit);
  // ExcludeUserInputEvents holds back clicks and keys during the wait, but timers and other events
  // still run. That is how the window can be gone when exec returns.
  wait.exec(QEventLoop::ExcludeUserInputEvents);
  if (!alive) return;
  // A start result of 32 or less is reported as a failure, and nothing is sent.
  if (result <= 32) {
    ShowError(
        QStringLiteral("Error occured when Vardelo tried to open Tessaron! ErrorCode = %1").arg(result));
    return;
  }
  SendToTessaron(record);
}

}  // namespace vardelo
