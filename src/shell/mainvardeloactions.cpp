// Actions, menus, toolbars and the status bar of the main window, and the menu merging.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "docwindow/commandicons.h"
#include "docwindow/docactions.h"
#include "shell/documenttoolbar.h"
#include "shell/mainvardeloform.h"

namespace vardelo {

namespace {

constexpr int kMenuGroupFile = 0;
constexpr int kMenuGroupEdit = 1;
constexpr int kMenuGroupWindow = 4;
constexpr int kMenuGroupHelp = 5;

}  // namespace

void TMainVardeloForm::CreateActions() {
  auto make = [this](std::string_view name, const char* caption, const char* hint,
                     QKeySequence shortcut = {}) {
    auto* action = new QAction(QString::fromLatin1(caption), this);
    action->setObjectName(QString::fromLatin1(name.data(), qsizetype(name.size())));
    SetHint(action, QString::fromLatin1(hint));
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    return action;
  };
  auto handle = [this](QAction* action, void (TMainVardeloForm::*handler)()) {
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  m_fileNew = handle(make(MainCommandName(TMainCommand::FileNew), "&New", "New sequence",
                          QKeySequence(Qt::CTRL | Qt::Key_N)),
                     &TMainVardeloForm::FileNewExecute);
  m_fileNew->setIcon(ShellIcon(TShellIcon::New));
  m_fileOpen = handle(make(MainCommandName(TMainCommand::FileOpen), "&Open sequence from file...",
                           "Open|Opens an existing file", QKeySequence(Qt::CTRL | Qt::Key_O)),
                      &TMainVardeloForm::FileOpenExecute);
  m_fileOpen->setData(0);
  m_fileOpen->setIcon(ShellIcon(TShellIcon::Open));
  m_fileOpenLocation =
      handle(make(MainCommandName(TMainCommand::FileOpenLocation), "Retrieve from database...",
                  "Retrieve sequence from GeneBank", QKeySequence(Qt::CTRL | Qt::Key_L)),
             &TMainVardeloForm::FileOpenLocationExecute);
  m_fileExit = make(MainCommandName(TMainCommand::FileExit), "E&xit", "Exit|Quits the application");
  connect(m_fileExit, &QAction::triggered, this, &QWidget::close);
  m_options =
      handle(make(MainCommandName(TMainCommand::Options), "&Options...", "Configure application parameters"),
             &TMainVardeloForm::OptionsExecute);
  m_help = handle(make(MainCommandName(TMainCommand::Help), "&Help...", "Help", QKeySequence(Qt::Key_F1)),
                  &TMainVardeloForm::HelpExecute);
  m_help->setIcon(ShellIcon(TShellIcon::Help));
  m_about = handle(make(MainCommandName(TMainCommand::About), "&About...", "About Vardelo"),
                   &TMainVardeloForm::AboutExecute);
  m_printerSetup =
      handle(make(MainCommandName(TMainCommand::PrinterSetup), "Printer Set&up...", "Print Setup"),
             &TMainVardeloForm::PrinterSetupExecute);
  m_open = handle(make("TBOpen", "&Open", "Open new sequence from file"), &TMainVardeloForm::FileOpenExecute);
  m_open->setIcon(ShellIcon(TShellIcon::Open));
  m_save = make("TBSave", "&Save", "Save sequence / results to file");
  m_save->setIcon(ShellIcon(TShellIcon::Save));
  // The basic toolbar's own help button; F1 stays with the Help menu's entry.
  m_basicHelp = handle(make("TBHelp", "&Help...", "Help"), &TMainVardeloForm::HelpExecute);
  m_basicHelp->setIcon(ShellIcon(TShellIcon::Help));

  m_mainActions = {m_fileNew, m_fileOpen, m_fileOpenLocation, m_printerSetup, m_fileExit, m_options,
                   m_help,    m_about};

  auto* arrange = make("WindowArrange", "&Arrange", "Arrange windows");
  connect(arrange, &QAction::triggered, m_mdiArea, &QMdiArea::tileSubWindows);
  auto* cascade = make("WindowCascade", "&Cascade", "Cascade windows");
  connect(cascade, &QAction::triggered, m_mdiArea, &QMdiArea::cascadeSubWindows);
  auto* minimize = handle(make("WindowMinimizeAll", "&Minimize All", "Minimaze all"),
                          &TMainVardeloForm::MinimizeAllExecute);
  auto* close = handle(make("FileCloseChild", "&Close", ""), &TMainVardeloForm::FileCloseChildExecute);
  m_windowActions = {arrange, cascade, minimize, close};
}

void TMainVardeloForm::CreateMenus() {
  m_menuFile = new QMenu(QStringLiteral("&File"), this);
  SetHint(m_menuFile->menuAction(), QStringLiteral("Open File menu"));
  m_menuFile->addAction(m_fileNew);
  m_menuOpen = m_menuFile->addMenu(QStringLiteral("&Open"));
  m_menuOpen->setIcon(ShellIcon(TShellIcon::Open));
  SetHint(m_menuOpen->menuAction(), QStringLiteral("Open new sequence from file"));
  m_menuOpen->addAction(m_fileOpen);
  m_menuOpen->addAction(m_fileOpenLocation);
  m_menuFile->addSeparator();
  m_menuFile->addAction(m_fileExit);

  m_menuEdit = new QMenu(QStringLiteral("&Edit"), this);
  SetHint(m_menuEdit->menuAction(), QStringLiteral("Open Edit menu"));
  m_menuEdit->addAction(m_options);

  m_menuWindow = new QMenu(QStringLiteral("&Window"), this);
  m_menuWindow->addActions(m_windowActions);
  connect(m_menuWindow, &QMenu::aboutToShow, this, &TMainVardeloForm::UpdateActionExecute);

  m_menuHelp = new QMenu(QStringLiteral("&Help"), this);
  SetHint(m_menuHelp->menuAction(), QStringLiteral("Open Help menu"));
  m_menuHelp->addAction(m_help);
  m_menuHelp->addSeparator();
  m_menuHelp->addAction(m_about);
}

void TMainVardeloForm::CreateToolBars() {
  m_toolBarBasic = addToolBar(QStringLiteral("Basic"));
  m_toolBarBasic->setObjectName(QStringLiteral("ToolBarBasic"));
  m_toolBarBasic->setMovable(false);
  m_toolBarBasic->addAction(m_fileNew);
  auto* openButton = new QToolButton(m_toolBarBasic);
  openButton->setDefaultAction(m_open);
  openButton->setMenu(m_menuOpen);
  openButton->setPopupMode(QToolButton::MenuButtonPopup);
  m_toolBarBasic->addWidget(openButton);
  m_saveButton = new QToolButton(m_toolBarBasic);
  m_saveButton->setDefaultAction(m_save);
  m_saveButton->setPopupMode(QToolButton::InstantPopup);
  m_toolBarBasic->addWidget(m_saveButton);
  m_toolBarBasic->addSeparator();
  m_toolBarBasic->addAction(m_basicHelp);

  m_toolBarSeq = new TDocumentToolBar(m_help, this);
  addToolBar(m_toolBarSeq);
  m_toolBarSeq->setVisible(false);
}

void TMainVardeloForm::CreateStatusBar() {
  static constexpr int kWidths[] = {365, 160, 160, 120, 50};
  for (int i = 0; i < 5; ++i) {
    auto* panel = new QLabel(statusBar());
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    panel->setTextFormat(Qt::PlainText);
    if (i == 0) {
      panel->setMinimumWidth(kWidths[i]);
      statusBar()->addWidget(panel, 1);
    } else {
      panel->setFixedWidth(kWidths[i]);
      statusBar()->addPermanentWidget(panel);
    }
    m_statusPanels << panel;
  }
}

void TMainVardeloForm::MergeMenus() {
  QList<QPair<int, QMenu*>> menus{{kMenuGroupFile, m_menuFile},
                                  {kMenuGroupEdit, m_menuEdit},
                                  {kMenuGroupWindow, m_menuWindow},
                                  {kMenuGroupHelp, m_menuHelp}};
  if (TDocumentView* document = ActiveDocument()) {
    const auto documentMenus = document->MergeMenus();
    // A document menu replaces the main menus of its group; the others go in by group number.
    for (const auto& entry : documentMenus) {
      menus.erase(std::remove_if(menus.begin(), menus.end(),
                                 [&](const auto& own) { return own.first == entry.first; }),
                  menus.end());
    }
    menus += documentMenus;
  }
  std::stable_sort(menus.begin(), menus.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  QMenuBar* bar = menuBar();
  bar->clear();
  for (const auto& entry : menus) {
    if (entry.second) bar->addMenu(entry.second);
  }
}

}  // namespace vardelo
