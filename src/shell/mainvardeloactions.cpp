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

#include "shell/lengthspinbox.h"
#include "shell/mainvardeloform.h"
#include "shell/toolbaricons.h"

namespace vardelo {

namespace {

struct TToolButtonInfo {
  int Tag;
  const char* Name;
  const char* Caption;
  const char* Hint;
  bool Checkable;
  bool SeparatorAfter;
};

// The document toolbar from left to right; 11 and 12 are the length fields.
constexpr TToolButtonInfo kToolBarSeq[] = {
    {2, "TBPrint", "&Print...", "Print results", false, false},
    {3, "TBPrintPreview", "&Print preview...", "Print preview", false, true},
    {24, "TBFind", "&Find...", "Find|Finds the specified text", false, true},
    {4, "TBBeginning", "To the beginning", "To the beginning", false, false},
    {5, "TBJumpRev", "Jump backward", "Jump backward", false, false},
    {6, "TBStepRev", "Step backward", "Step backward", false, false},
    {7, "TBMiddle", "To the middle", "To the middle", false, false},
    {8, "TBStepFor", "Step forward", "Step forward", false, false},
    {9, "TBJumpFor", "Jump forward", "Jump forward", false, false},
    {10, "TBEnd", "To the end", "To the end", false, true},
    {11, "TBSpinUpperLength", "Upper", "Change upper primer length", false, false},
    {12, "TBSpinLowerLength", "Lower", "Change lower primer length", false, true},
    {13, "TBMoveToUpper", "Move to &Upper primer", "Jump to upper primer location", false, false},
    {14, "TBMoveToLower", "Move to &Lower primer", "Jump to lower primer location", false, true},
    {15, "TBEraseUpper", "Erase upper primer", "Erase upper primer", false, false},
    {16, "TBEraseLower", "Erase lower primer", "Erase lower primer", false, true},
    {17, "TBFixCurrentUpperPrimer", "Current &Upper primer", "Fix current upper primer", true, false},
    {18, "TBFixCurrentLowerPrimer", "Current &Lower primer", "Fix current lower primer", true, false},
    {19, "TBFixCustomPrimer", "&Custom primer", "Fix custom primer", true, true},
    {30, "TBExportUpper", "Export upper primer to Tessaron", "Export current upper primer to Tessaron", false,
     false},
    {31, "TBExportLower", "Export lower primer to Tessaron", "Export current lower primer to Tessaron", false,
     true},
};

// "short|long": the tool tip shows the short part, the status bar the long one.
void ApplyHint(QAction* action, const QString& hint) {
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  action->setToolTip(bar < 0 ? hint : hint.left(bar));
  action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

void ApplyHint(QWidget* widget, const QString& hint) {
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  widget->setToolTip(bar < 0 ? hint : hint.left(bar));
  widget->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

constexpr int kMenuGroupFile = 0;
constexpr int kMenuGroupEdit = 1;
constexpr int kMenuGroupWindow = 4;
constexpr int kMenuGroupHelp = 5;

}  // namespace

void TMainVardeloForm::CreateActions() {
  auto make = [this](const char* name, const char* caption, const char* hint, QKeySequence shortcut = {}) {
    auto* action = new QAction(QString::fromLatin1(caption), this);
    action->setObjectName(QString::fromLatin1(name));
    ApplyHint(action, QString::fromLatin1(hint));
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    return action;
  };
  auto handle = [this](QAction* action, void (TMainVardeloForm::*handler)()) {
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  m_fileNew = handle(make("FileNew", "&New", "New sequence", QKeySequence(Qt::CTRL | Qt::Key_N)),
                     &TMainVardeloForm::FileNewExecute);
  m_fileNew->setIcon(ShellIcon(TShellIcon::New));
  m_fileOpen = handle(make("FileOpen", "&Open sequence from file...", "Open|Opens an existing file",
                           QKeySequence(Qt::CTRL | Qt::Key_O)),
                      &TMainVardeloForm::FileOpenExecute);
  m_fileOpen->setData(0);
  m_fileOpen->setIcon(ShellIcon(TShellIcon::Open));
  m_fileOpenLocation = handle(make("FileOpenLocation", "Retrieve from database...",
                                   "Retrieve sequence from GeneBank", QKeySequence(Qt::CTRL | Qt::Key_L)),
                              &TMainVardeloForm::FileOpenLocationExecute);
  m_fileExit = make("FileExit", "E&xit", "Exit|Quits the application");
  connect(m_fileExit, &QAction::triggered, this, &QWidget::close);
  m_options = handle(make("Options", "&Options...", "Configure application parameters"),
                     &TMainVardeloForm::OptionsExecute);
  m_help = handle(make("HelpAction", "&Help...", "Help", QKeySequence(Qt::Key_F1)),
                  &TMainVardeloForm::HelpExecute);
  m_help->setIcon(ShellIcon(TShellIcon::Help));
  m_about = handle(make("AboutAction", "&About...", "About Vardelo"), &TMainVardeloForm::AboutExecute);
  m_printerSetup = handle(make("PrinterSetup", "Printer Set&up...", "Print Setup"),
                          &TMainVardeloForm::PrinterSetupExecute);
  m_open = handle(make("TBOpen", "&Open", "Open new sequence from file"), &TMainVardeloForm::FileOpenExecute);
  m_open->setIcon(ShellIcon(TShellIcon::Open));
  m_save = make("TBSave", "&Save", "Save sequence / results to file");
  m_save->setIcon(ShellIcon(TShellIcon::Save));
  // The basic toolbar's own help button; F1 stays with the Help menu's entry.
  m_basicHelp = handle(make("TBHelp", "&Help...", "Help"), &TMainVardeloForm::HelpExecute);
  m_basicHelp->setIcon(ShellIcon(TShellIcon::Help));

  m_mainActions = {{QStringLiteral("FileNew"), m_fileNew},
                   {QStringLiteral("FileOpen"), m_fileOpen},
                   {QStringLiteral("FileOpenLocation"), m_fileOpenLocation},
                   {QStringLiteral("PrinterSetup"), m_printerSetup},
                   {QStringLiteral("FileExit"), m_fileExit},
                   {QStringLiteral("Options"), m_options}};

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
  ApplyHint(m_menuFile->menuAction(), QStringLiteral("Open File menu"));
  m_menuFile->addAction(m_fileNew);
  m_menuOpen = m_menuFile->addMenu(QStringLiteral("&Open"));
  m_menuOpen->setIcon(ShellIcon(TShellIcon::Open));
  ApplyHint(m_menuOpen->menuAction(), QStringLiteral("Open new sequence from file"));
  m_menuOpen->addAction(m_fileOpen);
  m_menuOpen->addAction(m_fileOpenLocation);
  m_menuFile->addSeparator();
  m_menuFile->addAction(m_fileExit);

  m_menuEdit = new QMenu(QStringLiteral("&Edit"), this);
  ApplyHint(m_menuEdit->menuAction(), QStringLiteral("Open Edit menu"));
  m_menuEdit->addAction(m_options);

  m_menuWindow = new QMenu(QStringLiteral("&Window"), this);
  m_menuWindow->addActions(m_windowActions);
  connect(m_menuWindow, &QMenu::aboutToShow, this, &TMainVardeloForm::UpdateActionExecute);

  m_menuHelp = new QMenu(QStringLiteral("&Help"), this);
  ApplyHint(m_menuHelp->menuAction(), QStringLiteral("Open Help menu"));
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

  m_toolBarSeq = addToolBar(QStringLiteral("Document"));
  m_toolBarSeq->setObjectName(QStringLiteral("ToolBarSeq"));
  m_toolBarSeq->setMovable(false);
  for (const TToolButtonInfo& info : kToolBarSeq) {
    if (info.Tag == 11 || info.Tag == 12) {
      auto* label = new QLabel(QString::fromLatin1(info.Caption) + QLatin1Char(' '), m_toolBarSeq);
      label->setContentsMargins(6, 0, 0, 0);
      auto* spin = new TLengthSpinBox(m_toolBarSeq);
      spin->setObjectName(QString::fromLatin1(info.Name));
      spin->setProperty("tag", info.Tag);
      ApplyHint(spin, QString::fromLatin1(info.Hint));
      ApplyHint(label, QString::fromLatin1(info.Hint));
      label->setBuddy(spin);
      m_toolBarSeq->addWidget(label);
      m_toolBarSeq->addWidget(spin);
      connect(spin, &QSpinBox::valueChanged, this, [this, tag = info.Tag] { ToolBarSeqClick(tag); });
      (info.Tag == 11 ? m_spinUpper : m_spinLower) = spin;
    } else {
      auto* action = new QAction(ToolbarIcon(info.Tag), QString::fromLatin1(info.Caption), this);
      action->setObjectName(QString::fromLatin1(info.Name));
      action->setData(info.Tag);
      action->setCheckable(info.Checkable);
      ApplyHint(action, QString::fromLatin1(info.Hint));
      connect(action, &QAction::triggered, this, [this, tag = info.Tag] { ToolBarSeqClick(tag); });
      m_toolBarSeq->addAction(action);
      m_toolBarSeqActions.insert(info.Tag, action);
    }
    if (info.SeparatorAfter) m_toolBarSeq->addSeparator();
  }
  m_toolBarSeq->addAction(m_help);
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
