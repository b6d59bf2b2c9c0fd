#pragma once

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "docwindow/documentview.h"
#include "guikit/mainservices.h"
#include "vardelo/version.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPrinter;
class QToolBar;
class QToolButton;
class QTimer;
class QUrl;

namespace vardelo {

class IniFile;
class TDocumentToolBar;

// The main window: a multi-document frame with the main menu, the basic and the document toolbar
// and the status bar. It owns the document windows and lends them the shared dialogs and the
// document toolbar (TMainServices).
class TMainVardeloForm final : public QMainWindow, public TMainServices {
  Q_OBJECT

 public:
  // `applicationDir` with a trailing separator; `prompt` answers every message box; `factory` makes
  // the document windows.
  TMainVardeloForm(QString applicationDir, TPrompt& prompt,
                   TDocumentViewFactory factory = CreateChildFormSeqView, QWidget* parent = nullptr);
  ~TMainVardeloForm() override;
  Q_DISABLE_COPY_MOVE(TMainVardeloForm)

  // The creation steps that need Config.ini: reads the shell settings, shows the splash window
  // when enabled and places the window. False when Config.ini is missing: the error was shown and
  // the close steps ran; the window must then not be shown.
  bool FormCreate();
  void SetSplashEnabled(bool enabled) { m_splashEnabled = enabled; }
  // Starts TimerOpenFile: 500 ms later `path` is opened when it names an existing file.
  void StartTimerOpenFile(const QString& path);
  // Runs a pending TimerOpenFile now instead of after its delay; false when none is pending.
  bool FireTimerOpenFile();

  // Opens one sequence or project file in a new document window; nothing for an empty path. The
  // new window, or nullptr when none stayed open.
  QMdiSubWindow* OpenFileInNewDocument(const QString& path);
  // An open request of another process: comes to the front and opens `path` (when not empty).
  void WMCopyData(const QString& path);
  // Toolbar, status bar and Window menu state that follows the number of document windows.
  void UpdateActionExecute();

  int DocumentCount() const;
  TDocumentView* ActiveDocument() const;
  QMdiArea* MdiArea() const { return m_mdiArea; }
  QToolBar* BasicToolBar() const { return m_toolBarBasic; }
  TDocumentToolBar* ToolBarSeq() const { return m_toolBarSeq; }
  QAction* BasicHelpAction() const { return m_basicHelp; }
  QAction* SaveAction() const { return m_save; }
  QMenu* WindowMenu() const { return m_menuWindow; }
  QString StatusPanelText(int panel) const;
  // The program's title, the caption of the main window without a document's name.
  static QString ApplicationTitle();
  int StatusPanelWidth(int panel) const;
  // The name chosen in the open dialog while another window borrowed it.
  QString BorrowedOpenFileName() const { return m_borrowedOpenFileName; }
  // Where the document windows keep scratch files when not in ApplicationDir's Temp/.
  void SetScratchDir(const QString& folder) { m_scratchDir = folder; }
  // Where Help looks for the manual (HelpFolders() by default) and how it shows it (the desktop's
  // handler; false when none could).
  void SetHelpFolders(const QStringList& folders) { m_helpFolders = folders; }
  void SetUrlOpener(std::function<bool(const QUrl&)> open) { m_openUrl = std::move(open); }

  // TMainServices
  QString ApplicationDir() const override { return m_applicationDir; }
  QString ScratchDir() const override {
    return m_scratchDir.isEmpty() ? TMainServices::ScratchDir() : m_scratchDir;
  }
  QString AppVersion() const override { return m_appVersion; }
  QString TessaronPath() const override { return m_tessaronPath; }
  QString WorkingDir() const override { return m_workingDir; }
  void SetWorkingDir(const QString& folder) override { m_workingDir = folder; }
  TPrompt& Prompt() override { return m_prompt; }
  QString AskSaveSequenceFileName(const QString& suggestedName) override;
  QString AskSaveResultsFileName(const QString& suggestedName) override;
  QPrinter& Printer() override;
  std::optional<TPrintChoice> AskPrintRange(int pageCount) override;
  QSpinBox* UpperLengthField() override;
  QSpinBox* LowerLengthField() override;
  void DocumentStateChanged(QWidget* document) override;
  void SetSaveMenu(QMenu* menu) override;
  void UpdateStatusBar() override;
  QAction* MainAction(TMainCommand command) override;
  QString BorrowFileOpen() override;

 signals:
  // After OpenFileInNewDocument has tried to load `path`; `loaded` when its window stayed open.
  void DocumentOpened(const QString& path, bool loaded);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Sequence and project files dropped on the window open as they would from the open dialog.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  struct TDocumentEntry {
    QMdiSubWindow* Window = nullptr;
    std::unique_ptr<TDocumentView> View;
  };

  // mainvardeloactions.cpp
  void CreateActions();
  void CreateMenus();
  void CreateToolBars();
  void CreateStatusBar();
  void MergeMenus();

  std::string ConfigPath() const;
  void ReadShellSettings();
  void PlaceFromSettings();
  void FormClose();
  void WritePlacement();
  void AddDocument(std::unique_ptr<TDocumentView> view);
  void SubWindowActivated(QMdiSubWindow* window);
  // After a document window was closed or destroyed: menus, toolbars and status bar follow.
  void DocumentsChanged();
  void FollowActiveDocument();
  void SetDocumentToolbarVisible(bool visible);
  QList<TDocumentView*> Documents() const;
  QString AskSaveFileName(int kind, const QString& suggestedName);

  void FileNewExecute();
  void FileOpenExecute();
  void FileOpenLocationExecute();
  void FileCloseChildExecute();
  void OptionsExecute();
  void HelpExecute();
  // The manual, at the section `anchor` unless it is empty.
  void ShowHelp(const QString& anchor);
  void OpenCommandLineFile();
  void AboutExecute();
  void PrinterSetupExecute();
  void MinimizeAllExecute();
  void NotYetAvailable(const QString& what);

  QString m_applicationDir;
  QString m_scratchDir;
  TPrompt& m_prompt;
  TDocumentViewFactory m_factory;
  QString m_appVersion = QStringLiteral(VARDELO_VERSION);
  QString m_tessaronPath;
  QString m_workingDir;
  QString m_currentHint;
  QString m_borrowedOpenFileName;
  QStringList m_helpFolders;
  std::function<bool(const QUrl&)> m_openUrl;
  bool m_splashEnabled = true;
  bool m_closing = false;

  QMdiArea* m_mdiArea = nullptr;
  QTimer* m_timerOpenFile = nullptr;
  QString m_commandLineFile;
  std::vector<TDocumentEntry> m_documents;
  QMdiSubWindow* m_mergedWindow = nullptr;
  std::unique_ptr<QPrinter> m_printer;

  std::array<QAction*, kMainCommandCount> m_mainActions{};
  QAction* m_fileNew = nullptr;
  QAction* m_fileOpen = nullptr;
  QAction* m_fileOpenLocation = nullptr;
  QAction* m_fileExit = nullptr;
  QAction* m_options = nullptr;
  QAction* m_help = nullptr;
  QAction* m_about = nullptr;
  QAction* m_printerSetup = nullptr;
  QAction* m_open = nullptr;
  QAction* m_save = nullptr;
  QAction* m_basicHelp = nullptr;
  QList<QAction*> m_windowActions;

  QMenu* m_menuFile = nullptr;
  QMenu* m_menuOpen = nullptr;
  QMenu* m_menuEdit = nullptr;
  QMenu* m_menuWindow = nullptr;
  QMenu* m_menuHelp = nullptr;
  QToolBar* m_toolBarBasic = nullptr;
  TDocumentToolBar* m_toolBarSeq = nullptr;
  QToolButton* m_saveButton = nullptr;
  QList<QLabel*> m_statusPanels;
};

}  // namespace vardelo
