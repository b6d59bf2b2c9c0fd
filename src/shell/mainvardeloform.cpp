#include "shell/mainvardeloform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPrinter>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "document/primermolinfo.h"
#include "fileio/fileerror.h"
#include "guikit/filedialogs.h"
#include "guikit/latin1.h"
#include "guikit/pathbytes.h"
#include "guikit/prompt.h"
#include "guikit/scratchfolder.h"
#include "settings/inifile.h"
#include "settings/settingskeys.h"
#include "shell/applicationdir.h"
#include "shell/documenttoolbar.h"
#include "shell/firstplacement.h"
#include "shell/helpfile.h"
#include "shell/helptopics.h"
#include "shell/splashwindow.h"

namespace vardelo {

namespace {

class TBusyCursor final {
 public:
  TBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

}  // namespace

QString TMainVardeloForm::ApplicationTitle() {
  return QApplication::applicationDisplayName().isEmpty() ? QStringLiteral("Vardelo")
                                                          : QApplication::applicationDisplayName();
}

TMainVardeloForm::TMainVardeloForm(QString applicationDir, TPrompt& prompt, TDocumentViewFactory factory,
                                   QWidget* parent)
    : QMainWindow(parent),
      m_applicationDir(std::move(applicationDir)),
      m_prompt(prompt),
      m_factory(std::move(factory)),
      m_helpFolders(HelpFolders()),
      m_openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
  setObjectName(QStringLiteral("TMainVardeloForm"));
  setAcceptDrops(true);
  setWindowTitle(ApplicationTitle());
  m_mdiArea = new QMdiArea(this);
  m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(m_mdiArea);
  connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &TMainVardeloForm::SubWindowActivated);

  CreateActions();
  CreateMenus();
  CreateToolBars();
  CreateStatusBar();
  MergeMenus();

  m_timerOpenFile = new QTimer(this);
  m_timerOpenFile->setObjectName(QStringLiteral("TimerOpenFile"));
  m_timerOpenFile->setSingleShot(true);
  m_timerOpenFile->setInterval(500);
  connect(m_timerOpenFile, &QTimer::timeout, this, &TMainVardeloForm::OpenCommandLineFile);
  qApp->installEventFilter(new THelpKeyFilter([this](const QString& anchor) { ShowHelp(anchor); }, this));
  UpdateActionExecute();
}

TMainVardeloForm::~TMainVardeloForm() {
  // The views refer to widgets the subwindows own; drop them before the widgets go.
  for (TDocumentEntry& entry : m_documents) {
    if (!entry.Window) continue;
    disconnect(entry.Window, nullptr, this, nullptr);
    entry.Window->removeEventFilter(this);
  }
  m_documents.clear();
}

std::string TMainVardeloForm::ConfigPath() const {
  return PathToBytes(m_applicationDir + Latin1(settings::kConfigFileName));
}

bool TMainVardeloForm::FormCreate() {
  if (!QFileInfo::exists(PathFromBytes(ConfigPath()))) {
    PlaceFromSettings();
    m_prompt.Error(QStringLiteral("INI-file not found! Application will terminate!"));
    m_closing = true;
    FormClose();
    return false;
  }
  ReadShellSettings();
  if (m_splashEnabled && settings::Read(IniFile(ConfigPath()), settings::kShowSplashScreen)) {
    TSplashWindow::ShowSplash(m_appVersion);
  }
  PlaceFromSettings();
  return true;
}

void TMainVardeloForm::ReadShellSettings() {
  const IniFile config(ConfigPath());
  m_appVersion = Latin1(config.ReadString(settings::kAppversion.Section, settings::kAppversion.Key,
                                          m_appVersion.toLatin1().toStdString()));
  m_tessaronPath = PathFromBytes(settings::Read(config, settings::kTessaron));
  m_workingDir = PathFromBytes(settings::Read(config, settings::kWorkingDir));
}

void TMainVardeloForm::PlaceFromSettings() {
  const IniFile config(ConfigPath());
  // A missing Config.ini ends the program; it keeps the default placement for its write-back.
  if (QFileInfo::exists(PathFromBytes(ConfigPath())) && !HasSavedPlacement(config)) {
    const QRect placement = FirstStartPlacement();
    move(placement.topLeft());
    resize(placement.size());
    return;
  }
  QRect placement(
      settings::Read(config, settings::kMainFormLeft), settings::Read(config, settings::kMainFormTop),
      settings::Read(config, settings::kMainFormWidth), settings::Read(config, settings::kMainFormHeight));
  // A damaged size or a place on a screen that is gone would leave the window out of reach.
  placement.setWidth(std::clamp(placement.width(), 200, 10000));
  placement.setHeight(std::clamp(placement.height(), 150, 10000));
  bool visible = QGuiApplication::screens().isEmpty();
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->availableGeometry().intersects(placement)) visible = true;
  }
  if (!visible)
    placement.moveTopLeft(QPoint(settings::kMainFormLeft.Default, settings::kMainFormTop.Default));
  move(placement.topLeft());
  resize(placement.size());
}

void TMainVardeloForm::StartTimerOpenFile(const QString& path) {
  m_commandLineFile = path;
  m_timerOpenFile->start();
}

bool TMainVardeloForm::FireTimerOpenFile() {
  if (!m_timerOpenFile->isActive()) return false;
  m_timerOpenFile->stop();
  OpenCommandLineFile();
  return true;
}

void TMainVardeloForm::OpenCommandLineFile() {
  if (!m_commandLineFile.isEmpty() && QFileInfo(m_commandLineFile).isFile()) {
    OpenFileInNewDocument(m_commandLineFile);
  }
}

void TMainVardeloForm::WritePlacement() {
  IniFile config(ConfigPath());
  // The frame's position and the window's size in every state: the normal geometry of a maximized
  // window is the client area, so it is moved out by the frame, or each start after a maximized
  // session would put the window lower by its title bar.
  QRect placement(pos(), size());
  if (isMaximized() || isMinimized() || isFullScreen())
    placement = normalGeometry().translated(pos() - geometry().topLeft());
  try {
    TIniUpdate update(config);
    settings::Write(config, settings::kMainFormTop, placement.top());
    settings::Write(config, settings::kMainFormLeft, placement.left());
    settings::Write(config, settings::kMainFormWidth, placement.width());
    settings::Write(config, settings::kMainFormHeight, placement.height());
    update.Commit();
  } catch (const TFileError&) {
    // A read-only installation keeps its last placement; shutdown goes on without a message.
  }
}

void TMainVardeloForm::FormClose() {
  WritePlacement();
  EmptyScratchFolder(ScratchDir());
}

void TMainVardeloForm::closeEvent(QCloseEvent* event) {
  // Each document asks its own save question, from the last to the first; Cancel keeps the program
  // open with the documents not yet closed. Closing removes entries, so work on a copy.
  QList<QPointer<QMdiSubWindow>> windows;
  for (const TDocumentEntry& entry : m_documents) windows.prepend(entry.Window);
  for (const auto& window : windows) {
    if (window && !window->close()) {
      event->ignore();
      return;
    }
  }
  m_closing = true;
  FormClose();
  event->accept();
}

bool TMainVardeloForm::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    m_currentHint = static_cast<QStatusTipEvent*>(event)->tip();
    UpdateStatusBar();
    return true;
  }
  return QMainWindow::event(event);
}

namespace {

// The existing files among the dropped items; folders and remote addresses are left out.
QStringList DroppedFiles(const QMimeData* data) {
  QStringList files;
  if (data == nullptr || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) files << url.toLocalFile();
  }
  return files;
}

}  // namespace

void TMainVardeloForm::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TMainVardeloForm::dropEvent(QDropEvent* event) {
  const QStringList files = DroppedFiles(event->mimeData());
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  for (const QString& file : files) OpenFileInNewDocument(file);
}

QMdiSubWindow* TMainVardeloForm::OpenFileInNewDocument(const QString& path) {
  if (path.isEmpty()) return nullptr;
  TBusyCursor busy;
  std::unique_ptr<TDocumentView> view = m_factory ? m_factory(*this) : nullptr;
  if (!view) return nullptr;
  TDocumentView* document = view.get();
  document->Mol().SetFileName(PathToBytes(path));
  AddDocument(std::move(view));
  QPointer<QMdiSubWindow> window = m_documents.back().Window;
  document->FileOpen();
  UpdateActionExecute();
  UpdateStatusBar();
  const bool loaded = window && !window->isHidden();
  emit DocumentOpened(path, loaded);
  return loaded ? window.data() : nullptr;
}

void TMainVardeloForm::AddDocument(std::unique_ptr<TDocumentView> view) {
  QMdiSubWindow* window = m_mdiArea->addSubWindow(view->Widget());
  window->setAttribute(Qt::WA_DeleteOnClose);
  m_documents.push_back({window, std::move(view)});
  connect(window, &QObject::destroyed, this, [this, window] {
    // Even while closing, the toolbar must not keep a window that is gone.
    if (m_mergedWindow == window) m_toolBarSeq->Follow(nullptr);
    std::erase_if(m_documents, [window](const TDocumentEntry& entry) { return entry.Window == window; });
    if (m_mergedWindow == window) m_mergedWindow = nullptr;
    DocumentsChanged();
  });
  window->installEventFilter(this);
  QMdiSubWindow* previous = m_mdiArea->currentSubWindow();
  // Beside a maximized document the new one is maximized too: shown normal, it left a strip of the
  // other behind.
  if (previous != nullptr && previous != window && previous->isMaximized()) {
    window->showMaximized();
  } else {
    window->setGeometry(
        NewDocumentPlacement(m_mdiArea->viewport()->size(), m_documents.size() == 1,
                             previous != nullptr && previous != window ? previous->geometry() : QRect()));
    window->show();
  }
  m_mdiArea->setActiveSubWindow(window);
}

bool TMainVardeloForm::eventFilter(QObject* watched, QEvent* event) {
  // A closed subwindow hides at once and goes later; the state follows the hiding (and the showing
  // again, as maximizing hides a subwindow for a moment).
  if ((event->type() == QEvent::Hide || event->type() == QEvent::Show) &&
      qobject_cast<QMdiSubWindow*>(watched)) {
    DocumentsChanged();
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainVardeloForm::DocumentsChanged() {
  if (m_closing) return;
  m_mergedWindow = m_mdiArea->currentSubWindow();
  FollowActiveDocument();
}

void TMainVardeloForm::WMCopyData(const QString& path) {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
  OpenFileInNewDocument(path);
}

void TMainVardeloForm::SubWindowActivated(QMdiSubWindow* window) {
  if (m_closing) return;
  if (!window) window = m_mdiArea->currentSubWindow();
  if (window == m_mergedWindow) return;
  m_mergedWindow = window;
  FollowActiveDocument();
}

void TMainVardeloForm::FollowActiveDocument() {
  MergeMenus();
  TDocumentView* document = ActiveDocument();
  SetSaveMenu(document ? document->SaveMenu() : nullptr);
  m_toolBarSeq->Follow(document);
  if (document) document->Activated();
  UpdateActionExecute();
  UpdateStatusBar();
}

int TMainVardeloForm::DocumentCount() const {
  return int(std::count_if(m_documents.begin(), m_documents.end(), [](const TDocumentEntry& entry) {
    return entry.Window && !entry.Window->isHidden();
  }));
}

QList<TDocumentView*> TMainVardeloForm::Documents() const {
  QList<TDocumentView*> documents;
  for (const TDocumentEntry& entry : m_documents) documents << entry.View.get();
  return documents;
}

TDocumentView* TMainVardeloForm::ActiveDocument() const {
  QMdiSubWindow* window = m_mdiArea->currentSubWindow();
  if (!window) window = m_mdiArea->activeSubWindow();
  for (const TDocumentEntry& entry : m_documents) {
    if (entry.Window == window && !window->isHidden()) return entry.View.get();
  }
  return nullptr;
}

void TMainVardeloForm::UpdateActionExecute() {
  const bool documents = DocumentCount() > 0;
  if (!documents) {
    for (int panel = 1; panel <= 3; ++panel) m_statusPanels[panel]->clear();
  }
  m_save->setEnabled(documents);
  SetDocumentToolbarVisible(documents);
  for (QAction* action : m_windowActions) action->setEnabled(documents);
}

void TMainVardeloForm::SetDocumentToolbarVisible(bool visible) {
  m_toolBarSeq->setVisible(visible);
  // The document toolbar brings its own help button.
  m_basicHelp->setVisible(!visible);
}

void TMainVardeloForm::SetSaveMenu(QMenu* menu) { m_saveButton->setMenu(menu); }

QSpinBox* TMainVardeloForm::UpperLengthField() { return m_toolBarSeq->UpperLengthField(); }

QSpinBox* TMainVardeloForm::LowerLengthField() { return m_toolBarSeq->LowerLengthField(); }

void TMainVardeloForm::DocumentStateChanged(QWidget* document) {
  TDocumentView* active = ActiveDocument();
  if (active && active->Widget() == document) m_toolBarSeq->ShowLengths();
}

QAction* TMainVardeloForm::MainAction(TMainCommand command) {
  return m_mainActions[static_cast<std::size_t>(command)];
}

void TMainVardeloForm::UpdateStatusBar() {
  for (int panel = 1; panel <= 3; ++panel) m_statusPanels[panel]->clear();
  TDocumentView* document = ActiveDocument();
  if (document && document->Mol().SeqLength() > 0) {
    const TPrimerMolInfo& mol = document->Mol();
    m_statusPanels[1]->setText(QStringLiteral(" File: ") +
                               QFileInfo(PathFromBytes(mol.FileName())).fileName());
    const double gc = double(mol.GCCount()) / mol.SeqLength() * 100.0;
    m_statusPanels[2]->setText(QStringLiteral(" Length: %1 bp (GC: %2%)")
                                   .arg(mol.SeqLength())
                                   .arg(QLocale::system().toString(gc, 'f', 1)));
    const int points = statusBar()->font().pointSize() > 0 ? statusBar()->font().pointSize() : 8;
    for (int panel = 1; panel <= 3; ++panel) {
      m_statusPanels[panel]->setFixedWidth(int(m_statusPanels[panel]->text().size()) * points);
    }
  }
  m_statusPanels[0]->setText(m_currentHint);
}

QString TMainVardeloForm::StatusPanelText(int panel) const { return m_statusPanels.value(panel)->text(); }

int TMainVardeloForm::StatusPanelWidth(int panel) const { return m_statusPanels.value(panel)->width(); }

QString TMainVardeloForm::AskSaveFileName(int kind, const QString& suggestedName) {
  QString suggested = suggestedName;
  for (;;) {
    auto dialog = MakeFileDialog(TFileDialogKind(kind), this, m_workingDir, suggested);
    const QString path = RunFileDialog(*dialog);
    if (path.isEmpty()) return path;
    // Declined: the dialog again, so that another folder can be chosen.
    if (!ConfirmSaveTarget(m_prompt, path, ScratchDir())) {
      suggested = QFileInfo(path).fileName();
      continue;
    }
    m_workingDir = QFileInfo(path).absolutePath();
    return path;
  }
}

QString TMainVardeloForm::AskSaveSequenceFileName(const QString& suggestedName) {
  return AskSaveFileName(int(TFileDialogKind::SaveSequence), suggestedName);
}

QString TMainVardeloForm::AskSaveResultsFileName(const QString& suggestedName) {
  return AskSaveFileName(int(TFileDialogKind::SaveResults), suggestedName);
}

}  // namespace vardelo
