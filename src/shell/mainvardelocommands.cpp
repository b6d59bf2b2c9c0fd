// The main window's own commands: file, window, options, help and about.
#include <algorithm>

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

#include "document/primermolinfo.h"
#include "docwindow/insertseqform.h"
#include "guikit/filedialogs.h"
#include "guikit/pathbytes.h"
#include "guikit/prompt.h"
#include "settings/inifile.h"
#include "settings/settingskeys.h"
#include "shell/aboutbox.h"
#include "shell/helpfile.h"
#include "shell/mainvardeloform.h"
#include "shell/optionsdlg.h"
#include "shell/restrieveseqform.h"

namespace vardelo {

void TMainVardeloForm::NotYetAvailable(const QString& what) {
  m_prompt.Information(what + QStringLiteral(" is not available in this version yet."));
}

void TMainVardeloForm::FileNewExecute() {
  TInsertSeqForm editor(*this, this);
  editor.Mol().SetFileName("Untitled");
  if (editor.exec() != QDialog::Accepted) return;
  std::unique_ptr<TDocumentView> view = m_factory ? m_factory(*this) : nullptr;
  if (!view) return;
  TPrimerMolInfo& mol = view->Mol();
  mol.SetSequence(editor.Mol().Sequence());
  mol.SetFileName(editor.Mol().FileName());
  mol.SetModified(true);
  mol.SetHasFile(false);
  TDocumentView* document = view.get();
  AddDocument(std::move(view));
  document->ActionState();
  UpdateActionExecute();
  UpdateStatusBar();
}

QString TMainVardeloForm::BorrowFileOpen() {
  m_borrowedOpenFileName.clear();
  m_fileOpen->setData(1);
  m_fileOpen->trigger();
  m_fileOpen->setData(0);
  return m_borrowedOpenFileName;
}

void TMainVardeloForm::FileOpenLocationExecute() {
  QPointer<QMdiSubWindow> fetched;
  TRestrieveSeqForm retrieve(
      m_applicationDir, ScratchDir(), ConfigPath(), m_prompt,
      [this, &fetched](const QString& path) { fetched = OpenFileInNewDocument(path); }, this);
  if (retrieve.exec() != QDialog::Accepted || !fetched || fetched->isHidden()) return;
  const auto entry = std::find_if(m_documents.begin(), m_documents.end(),
                                  [&](const TDocumentEntry& e) { return e.Window == fetched; });
  if (entry == m_documents.end()) return;
  // The scratch file goes at exit: only the name stays (without the extension), so that a save asks
  // for a name and starts in the working folder.
  TDocumentView& document = *entry->View;
  TPrimerMolInfo& mol = document.Mol();
  const QString name = QFileInfo(PathFromBytes(mol.FileName())).fileName();
  mol.SetFileName(PathToBytes(name.left(name.indexOf(QLatin1Char('.')))));
  mol.SetModified(true);
  mol.SetHasFile(false);
  document.ActionState();
  UpdateStatusBar();
}

void TMainVardeloForm::FileOpenExecute() {
  auto dialog = MakeFileDialog(TFileDialogKind::Open, this, m_workingDir);
  const QString path = RunFileDialog(*dialog);
  if (path.isEmpty()) return;
  // Tag 1: another window borrowed the dialog and reads the name itself.
  if (m_fileOpen->data().toInt() == 0) {
    OpenFileInNewDocument(path);
  } else {
    m_borrowedOpenFileName = path;
  }
  m_workingDir = QFileInfo(path).absolutePath();
}

void TMainVardeloForm::FileCloseChildExecute() {
  QMdiSubWindow* window = m_mdiArea->currentSubWindow();
  TDocumentView* document = ActiveDocument();
  if (!window || !document) return;
  if (document->IsSearchRunning()) document->StopSearchAndWait();
  document->SetCloseQueryEnabled(false);
  window->close();
}

void TMainVardeloForm::MinimizeAllExecute() {
  for (QMdiSubWindow* window : m_mdiArea->subWindowList()) window->showMinimized();
}

void TMainVardeloForm::OptionsExecute() {
  {
    TOptionsDlg dialog(m_applicationDir, m_prompt, this);
    if (dialog.exec() == QDialog::Accepted) m_workingDir = dialog.WorkingDir();
  }
  m_tessaronPath = PathFromBytes(settings::Read(IniFile(ConfigPath()), settings::kTessaron));
  const QList<TDocumentView*> documents = Documents();
  for (auto it = documents.rbegin(); it != documents.rend(); ++it) {
    (*it)->ReadAnalysisSettings();
    (*it)->ActionState();
  }
}

void TMainVardeloForm::HelpExecute() { ShowHelp(QString()); }

void TMainVardeloForm::ShowHelp(const QString& anchor) {
  const QString path = FindHelpFile(m_helpFolders);
  if (path.isEmpty()) {
    m_prompt.Error(QStringLiteral("Help file not found!"));
    return;
  }
  QUrl url = QUrl::fromLocalFile(path);
  if (!anchor.isEmpty()) url.setFragment(anchor);
  if (!m_openUrl(url)) m_prompt.Error(HelpNotShownText(path));
}

void TMainVardeloForm::AboutExecute() {
  QString version = m_appVersion;
  if (QFileInfo::exists(PathFromBytes(ConfigPath()))) {
    const IniFile config(ConfigPath());
    version = QString::fromLatin1(config.ReadString(settings::kAppversion.Section, settings::kAppversion.Key,
                                                    m_appVersion.toLatin1().toStdString()));
  }
  // The caption carries a maximized document's name; the box names the program.
  TAboutBox about(ApplicationTitle(), version, this);
  about.PlaceBottomRightAt(frameGeometry().bottomRight());
  about.exec();
}

void TMainVardeloForm::PrinterSetupExecute() {
  QPageSetupDialog dialog(&Printer(), this);
  dialog.exec();
}

QPrinter& TMainVardeloForm::Printer() {
  // Made on first use: asking the print system for its printers can take a moment.
  if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *m_printer;
}

std::optional<TPrintChoice> TMainVardeloForm::AskPrintRange(int pageCount) {
  QPrintDialog dialog(&Printer(), this);
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                    QAbstractPrintDialog::PrintSelection);
  dialog.setMinMax(1, std::max(pageCount, 1));
  dialog.setFromTo(1, std::max(pageCount, 1));
  dialog.setPrintRange(QAbstractPrintDialog::AllPages);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  TPrintChoice choice;
  if (dialog.printRange() == QAbstractPrintDialog::Selection) {
    choice.Range = TPrintChoice::TRange::Selection;
  } else if (dialog.printRange() == QAbstractPrintDialog::PageRange && dialog.fromPage() > 0) {
    choice.Range = TPrintChoice::TRange::PageRange;
    choice.FromPage = dialog.fromPage();
    choice.ToPage = std::max(dialog.toPage(), dialog.fromPage());
  }
  return choice;
}

}  // namespace vardelo
