/*
 * Runs one sequence document window: graph, primer pair and primer search tabs above a panel of
 * dimer and primer detail frames, tied to a TPrimerMolInfo through its callbacks. Primer changes
 * schedule a history record, refresh both frames and redraw. Sequence changes recompute the scroll
 * model, reload the search parameters and, unless history itself replaced the sequence, clear
 * history. ActionState retitles the window, shows the pairs tab and sets each command's enabled
 * and checked state from the rules Holds evaluates. Closing and destruction stop any search and
 * switch the primer and general handlers off.
 */
#include "docwindow/childformseq.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "docwindow/docactions.h"
#include "docwindow/documentprimerset.h"
#include "docwindow/findseqdialog.h"
#include "docwindow/framedimers.h"
#include "docwindow/frameparams.h"
#include "docwindow/frameprimerlist.h"
#include "docwindow/framepriminfo.h"
#include "docwindow/graphpanel.h"
#include "docwindow/qtcolor.h"
#include "docwindow/searchcontroller.h"
#include "docwindow/searchprogressform.h"
#include "guikit/mainservices.h"
#include "guikit/pathbytes.h"
#include "guikit/prompt.h"
#include "guikit/systemlocale.h"
#include "panelwindow/panelservices.h"
#include "search/searchsetup.h"
#include "settings/inifile.h"
#include "settings/settingskeys.h"

namespace vardelo {

namespace {

// The scratch files need the folder; an installation may lack it.
QString TempFolder(TMainServices& main) {
  const QString temp = main.ScratchDir();
  QDir().mkpath(temp);
  return temp;
}

}  // namespace

// Both scratch files live in the scratch folder, created here if missing. Calling mkpath twice is
// harmless, as it succeeds for an existing folder.
TChildFormSeq::TChildFormSeq(TMainServices& main, QWidget* parent)
    : QWidget(parent),
      m_main(main),
      m_tempResultsFile(TempFolder(main), QStringLiteral("Res.rtf")),
      m_tempLogFile(TempFolder(main), QStringLiteral("Log.rtf")) {
  setObjectName(QStringLiteral("ChildFormSeq"));
  // The separator is set before BuildLayout, which hands m_mol's separator to the list, detail and
  // parameter panels.
  m_mol.SetDecimalSeparator(SystemDecimalSeparator());
  BuildLayout();
  m_actions = std::make_unique<TDocActions>(*this, main);
  m_search =
      std::make_unique<TSearchController>(*this, m_pairList, main.Prompt(), main.AppVersion(), TempLogFile());
  ConnectButtons();
  ConnectSearch();
  AttachDocument();
  // The primers as they are now form the baseline that Holds compares against for undo and redo.
  m_recordedPrimers = m_mol.Primers();
  BuildPrimerSet();

  m_pages->setCurrentIndex(PageGraph);
  m_frameDimers->ArrangeBoxes();
  resize(750, 550);
  // Settings are applied after the layout and handlers exist, since applying them redraws the
  // graph and both bottom frames.
  ReadAnalysisSettings();
  RecomputeScroll();
  // ActionState runs last, once the actions exist and the scroll model is set.
  ActionState();
}

TChildFormSeq::~TChildFormSeq() {
  // The search is stopped before anything else goes. The flag is cleared before the callbacks are
  // emptied, so a late primer or general callback finds the handlers off.
  StopSearchAndWait();
  ClosePrimerSetWindows();
  m_handlersAttached = false;
  m_mol.OnPrimerChange = nullptr;
  m_mol.OnChange = nullptr;
  m_mol.OnSeqChange = nullptr;
  m_mol.OnPrimerSetChange = nullptr;
  m_mol.OnError = nullptr;
}

TPrimerMolInfo& TChildFormSeq::Mol() { return m_mol; }

QAction* TChildFormSeq::Action(TDocCommand command) const { return m_actions->Get(command); }

QAction* TChildFormSeq::Action(const QString& name) const { return m_actions->Get(name); }

void TChildFormSeq::BuildLayout() {
  m_pages = new QTabWidget(this);
  m_pages->setObjectName(QStringLiteral("PageControl"));
  m_pages->addTab(BuildGraphPage(), QStringLiteral("&Graph"));
  m_framePrimerList = new TFramePrimerList(m_pairList, this);
  m_framePrimerList->setObjectName(QStringLiteral("FramePrimerList"));
  m_framePrimerList->SetDocument(&m_mol);
  m_framePrimerList->SetDecimalSeparator(m_mol.DecimalSeparator());
  m_pages->addTab(m_framePrimerList, QStringLiteral("P&rimer pairs"));
  m_pages->addTab(BuildSearchPage(), QStringLiteral("&Primer search"));
  // The pairs tab starts hidden; ActionState shows it once the list has pairs or a search log
  // exists.
  m_pages->setTabVisible(PagePrimerPairs, false);

  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("BottomPanel"));
  m_frameDimers = new TFrameDimers(bottom);
  m_frameDimers->setObjectName(QStringLiteral("FrameDimers"));
  m_framePrimerInfo = new TFramePrimerInfo(bottom);
  m_framePrimerInfo->setObjectName(QStringLiteral("FramePrimerInfo"));
  m_framePrimerInfo->SetPageCaption(QStringLiteral("&Primer details"));
  m_framePrimerInfo->SetDecimalSeparator(m_mol.DecimalSeparator());
  m_framePrimerInfo->setFixedWidth(TFramePrimerInfo::kPreferredWidth);
  auto* bottomLayout = new QHBoxLayout(bottom);
  bottomLayout->setContentsMargins(0, 0, 0, 0);
  bottomLayout->setSpacing(2);
  bottomLayout->addWidget(m_frameDimers, 1);
  bottomLayout->addWidget(m_framePrimerInfo);

  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->setObjectName(QStringLiteral("Splitter"));
  splitter->setChildrenCollapsible(false);
  splitter->addWidget(m_pages);
  splitter->addWidget(bottom);
  m_pages->setMinimumHeight(150);
  bottom->setMinimumHeight(150);
  // Extra height goes to the tabs; the bottom panel keeps its size unless the splitter is dragged.
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);
  splitter->setSizes({330, 250});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(splitter);

  // A single find dialog lives as long as the window and is hidden, not destroyed, when the window
  // closes.
  m_findDialog = new TFindSeqDialog(this);
}

QWidget* TChildFormSeq::BuildGraphPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("TabGraph"));
  m_graphArea = new TGraphPanel(*this, page);
  m_graphArea->setObjectName(QStringLiteral("GraphArea"));
  m_strip = m_graphArea->PaintBoxSekv();
  // The filter lets a resize of the strip alone recompute the scroll model; see eventFilter.
  m_strip->installEventFilter(this);

  m_scrollBar = new QScrollBar(Qt::Horizontal, page);
  m_scrollBar->setObjectName(QStringLiteral("ScrollBar"));
  m_scrollBar->setToolTip(QStringLiteral("Scroll sequence"));
  m_scrollBar->setStatusTip(QStringLiteral("Scroll sequence"));
  // This is only an initial range; RecomputeScroll sets the real one from the strip width and the
  // sequence length.
  m_scrollBar->setRange(1, 100);
  m_scrollBar->setSingleStep(1);
  m_scrollBar->setFocusPolicy(Qt::StrongFocus);
  connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] { OnScrollChanged(); });

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_graphArea, 1);
  layout->addWidget(m_scrollBar);
  return page;
}

QWidget* TChildFormSeq::BuildSearchPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("TabPrimerSearch"));
  m_frameParams = new TFrameParams(page);
  m_frameParams->setObjectName(QStringLiteral("FrameParams"));
  m_frameParams->SetDecimalSeparator(m_mol.DecimalSeparator());

  m_searchButton = new QPushButton(QStringLiteral("&Search"), page);
  m_searchButton->setObjectName(QStringLiteral("BtnSearch"));
  m_resetButton = new QPushButton(QStringLiteral("&Reset"), page);
  m_resetButton->setObjectName(QStringLiteral("BtnReset"));
  m_searchLogButton = new QPushButton(QStringLiteral("Search &log..."), page);
  m_searchLogButton->setObjectName(QStringLiteral("BtnSearchLog"));
  m_searchLogButton->setEnabled(false);
  m_relaxButton = new QPushButton(QStringLiteral("What to relax..."), page);
  m_relaxButton->setObjectName(QStringLiteral("BtnWhatToRelax"));
  m_relaxButton->setEnabled(false);
  for (QPushButton* button : {m_searchButton, m_resetButton, m_searchLogButton, m_relaxButton})
    button->setMinimumWidth(100);

  // The buttons stay in view under the panel, which scrolls in a window too small for it.
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(6, 4, 6, 2);
  buttons->addWidget(m_searchButton);
  buttons->addWidget(m_resetButton);
  buttons->addSpacing(12);
  buttons->addWidget(m_searchLogButton);
  buttons->addWidget(m_relaxButton);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(m_frameParams, 1);
  layout->addLayout(buttons);
  return page;
}

void TChildFormSeq::ConnectButtons() {
  connect(m_searchButton, &QPushButton::clicked, this, &TChildFormSeq::PSSearch);
  // The button restores defaults through ResetParameters, while a sequence change only reloads the
  // configured parameters.
  connect(m_resetButton, &QPushButton::clicked, this, [this] { Reset(TResetTrigger::Button); });
  connect(m_searchLogButton, &QPushButton::clicked, this, &TChildFormSeq::PSSearchLog);
  connect(m_relaxButton, &QPushButton::clicked, this, &TChildFormSeq::PSWhatToRelax);
  connect(m_pages, &QTabWidget::currentChanged, this, &TChildFormSeq::OnPageChanged);
  connect(m_frameDimers, &QTabWidget::currentChanged, this, [this] { ActionState(); });
  connect(m_framePrimerList->ExportOrderSheetAction(), &QAction::triggered, this,
          [this] { ExportOrderSheet(true); });
  connect(m_framePrimerInfo->ExportOrderSheetAction(), &QAction::triggered, this,
          [this] { ExportOrderSheet(false); });
  connect(m_findDialog, &TFindSeqDialog::FindNextRequested, this,
          [this](const QString& text) { FindNext(text); });
  // Showing or hiding the find dialog drops the highlighted match and redraws the graph.
  connect(m_findDialog, &TFindSeqDialog::VisibilityChanged, this, [this] {
    m_selStart = 0;
    m_selLength = 0;
    RedrawGraph();
  });
}

void TChildFormSeq::AttachDocument() {
  // Handlers stay installed; "detaching" is a flag, because replacing a callback from inside its own
  // call would destroy the running closure.
  m_mol.OnPrimerChange = [this](TMolInfo&) {
    if (m_handlersAttached) OnPrimerChange();
  };
  m_mol.OnChange = [this](TMolInfo&) {
    if (m_handlersAttached) OnDocumentChange();
  };
  // Sequence changes are handled whatever the flag says.
  m_mol.OnSeqChange = [this](TMolInfo&) { OnSeqChange(); };
  m_mol.OnError = [this](TMolInfo&, const std::string& message) {
    // The message bytes are taken as Latin-1 text.
    m_main.Prompt().Error(QString::fromLatin1(message.data(), qsizetype(message.size())));
  };
}

QString TChildFormSeq::ConfigPath() const {
  return m_main.ApplicationDir() + QString::fromLatin1(settings::kConfigFileName);
}

void TChildFormSeq::ReadAnalysisSettings() {
  const IniFile config(PathToBytes(ConfigPath()));
  ApplyAnalysisSettings(config, m_mol, m_mol.DecimalSeparator());
  m_upperColor = settings::Read(config, settings::kUpperColor);
  m_lowerColor = settings::Read(config, settings::kLowerColor);
  m_pcrColor = settings::Read(config, settings::kPCRColor);
  m_framePrimerInfo->SetColors(UpperColor(), LowerColor(), PCRColor());
  // Tm method, concentrations and limit: the panels' figures follow the settings in force.
  m_frameDimers->ShowDimers(m_mol);
  m_framePrimerInfo->ShowPrimers(m_mol);
  RedrawGraph();
}

// Stored colours go through ToQColor with red, blue and purple (128, 0, 128) as the fallbacks for
// the upper primer, lower primer and product.
QColor TChildFormSeq::UpperColor() const { return ToQColor(m_upperColor, Qt::red, palette()); }
QColor TChildFormSeq::LowerColor() const { return ToQColor(m_lowerColor, Qt::blue, palette()); }
QColor TChildFormSeq::PCRColor() const { return ToQColor(m_pcrColor, QColor(128, 0, 128), palette()); }

// ---- Document events ----

void TChildFormSeq::OnPrimerChange() {
  // A history record is scheduled first; the dimer and detail frames, command states and graph
  // then follow the new primers.
  ScheduleHistoryRecord();
  m_frameDimers->ShowDimers(m_mol);
  m_framePrimerInfo->ShowPrimers(m_mol);
  ActionState();
  RedrawGraph();
}

void TChildFormSeq::OnDocumentChange() { m_framePrimerInfo->ShowPrimers(m_mol); }

void TChildFormSeq::OnSeqChange() {
  RecomputeScroll();
  Reset(TResetTrigger::Document);
  // History survives only when it is history that replaced the sequence; any other new sequence
  // starts it afresh.
  if (!m_historyReplacesSequence) ResetHistory();
}

void TChildFormSeq::Activated() {
  // Activation refreshes everything a primer change would, then hands the main window this
  // document's save menu.
  OnPrimerChange();
  m_main.SetSaveMenu(SaveMenu());
}

void TChildFormSeq::Reset(TResetTrigger trigger) {
  const IniFile config(PathToBytes(ConfigPath()));
  const char separator = m_frameParams->DecimalSeparator();
  // The lambda edits the panel's parameters: the Button trigger restores defaults via
  // ResetParameters, and any other trigger loads the configured values.
  m_frameParams->Change([&](TSearchParameters& params) {
    if (trigger == TResetTrigger::Button) {
      ResetParameters(params, config, m_mol, separator);
    } else {
      LoadConfigParameters(params, config, m_mol, separator);
    }
  });
  const int upper = settings::Read(config, settings::kUpperLength);
  const int lower = settings::Read(config, settings::kLowerLength);
  // Applied to this window directly: one that is not (yet) the active one must neither miss its
  // lengths nor change the active window's primers. The fields follow when it is the active one.
  ApplyUpperLength(upper);
  ApplyLowerLength(lower);
}

// ---- Scroll model ----

bool TChildFormSeq::SequenceDisplayable() const {
  // The size that counts is the MDI subwindow's when the form sits in one, otherwise the form's
  // own.
  const QWidget* outer = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
  // True when the window's width in bases, plus one, is still shorter than the sequence.
  return outer->width() / kBaseWidth + 1 < m_mol.SeqLength();
}

void TChildFormSeq::RecomputeScroll() {
  // setRange and setValue can emit valueChanged, which calls back here through OnScrollChanged;
  // the flag stops that reentry.
  if (m_recomputing) return;
  m_recomputing = true;
  // A strip narrower than 24 pixels would give a span below 1; the scroll bar needs at least 1.
  m_visibleSpan = std::max(1, static_cast<int>(std::floor(m_strip->width() / double(kBaseWidth) - 2)));
  m_scrollBar->setPageStep(m_visibleSpan);
  const QWidget* outer = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
  // A sequence longer than the window's width in bases scrolls up to its length less the span, so
  // 1000 bases with a span of 50 give 1 to 950. Otherwise the range is 1 to the span.
  if (!m_mol.Sequence().empty() && outer->width() / kBaseWidth < m_mol.SeqLength())
    m_scrollBar->setRange(1, std::max(1, m_mol.SeqLength() - m_visibleSpan));
  else
    m_scrollBar->setRange(1, m_visibleSpan);
  m_firstVisibleBase = m_scrollBar->value();
  // The last visible base is the first plus the span, so a value of 950 with a span of 50 gives
  // 1000.
  m_lastVisibleBase = m_firstVisibleBase + m_visibleSpan;
  m_recomputing = false;
  RedrawGraph();
  // Focus moves to the scroll bar only while the graph page is current and the window is shown.
  if (m_pages->currentIndex() == PageGraph && isVisible()) m_scrollBar->setFocus();
}

void TChildFormSeq::OnScrollChanged() { RecomputeScroll(); }

// A changed value emits valueChanged, which recomputes the scroll model and redraws.
void TChildFormSeq::SetScrollPosition(int position) { m_scrollBar->setValue(position); }

void TChildFormSeq::RedrawGraph() { m_graphArea->Redraw(); }

void TChildFormSeq::SetSelection(int start, int length) {
  m_selStart = start;
  m_selLength = length;
}

// Only the base is kept; the other two arguments are ignored.
void TChildFormSeq::SetMousePosition(int base, int, int) {
  m_mouseBase = base;
  m_main.UpdateStatusBar();
}

void TChildFormSeq::SetSearchRegion(int start, int width) {
  m_frameParams->SetRegionsFromSelection(start, width);
}

void TChildFormSeq::OnPageChanged(int index) {
  if (index == PageGraph) {
    RedrawGraph();
    if (isVisible()) m_scrollBar->setFocus();
  }
  ActionState();
}

// ---- State update ----

bool TChildFormSeq::Holds(TEnableRule rule) const {
  using R = TEnableRule;
  switch (rule) {
    case R::Always:
      return true;
    case R::HasSequence:
      return !m_mol.Sequence().empty();
    case R::HasUpperPrimer:
      return !m_mol.UpperPrimer().empty();
    case R::HasLowerPrimer:
      return !m_mol.LowerPrimer().empty();
    case R::HasProduct:
      return m_mol.ProductLength() > 0;
    case R::UpperPlaced:
      return m_mol.UpperPos() != -1;
    case R::LowerPlaced:
      return m_mol.LowerPos() != -1;
    case R::UpperNotFixed:
      return !m_mol.UpperFixed();
    case R::LowerNotFixed:
      return !m_mol.LowerFixed();
    case R::PairsPageShown:
      return m_pages->isTabVisible(PagePrimerPairs);
    // Sending a primer needs that primer and a TessaronPath naming an existing file.
    case R::UpperToTessaron:
    case R::LowerToTessaron: {
      const QString tessaron = m_main.TessaronPath();
      const bool primer = rule == R::UpperToTessaron ? Holds(R::HasUpperPrimer) : Holds(R::HasLowerPrimer);
      return primer && !tessaron.isEmpty() && QFileInfo(tessaron).isFile();
    }
    case R::SearchLogShown:
      // The log is offered only when its file exists and no search is running.
      return m_tempLogFile.Exists() && !IsSearchRunning();
    // A change not yet recorded is undoable already, and it ends what could be redone.
    case R::CanUndo:
      // Primers that differ from the recorded ones count as an undoable step before history holds
      // them, and they rule out redo.
      return m_history.CanUndo() || m_mol.Primers() != m_recordedPrimers;
    case R::CanRedo:
      return m_history.CanRedo() && m_mol.Primers() == m_recordedPrimers;
    case R::HasBothPrimers:
      return Holds(R::HasUpperPrimer) && Holds(R::HasLowerPrimer);
  }
  // Reached only by a value outside the listed rules, which then counts as held.
  return true;
}

void TChildFormSeq::ActionState() {
  // The title is just the file name part of the document's path.
  setWindowTitle(QFileInfo(PathFromBytes(m_mol.FileName())).fileName());
  // The pairs tab follows the list and the log; decided first so that its command agrees with it.
  m_pages->setTabVisible(PagePrimerPairs, m_pairList.Count() > 0 || m_tempLogFile.Exists());
  // Every document command is enabled by its own rule; the pairs command's rule reads the tab
  // visibility set just above.
  for (const TDocCommandInfo& info : DocCommands()) Action(info.Command)->setEnabled(Holds(info.Enabled));

  const auto check = [this](TDocCommand command, bool checked) { Action(command)->setChecked(checked); };
  using C = TDocCommand;
  check(C::ViewGraph, m_pages->currentIndex() == PageGraph);
  check(C::ViewPrimerPairs, m_pages->currentIndex() == PagePrimerPairs);
  check(C::ViewPrimerSearch, m_pages->currentIndex() == PagePrimerSearch);
  check(C::ViewUpperPrimerDimers, m_frameDimers->currentIndex() == 0);
  check(C::ViewLowerPrimerDimers, m_frameDimers->currentIndex() == 1);
  check(C::FixCurrentUpperPrimer, m_mol.UpperPos() != -1 && m_mol.UpperFixed());
  check(C::FixCurrentLowerPrimer, m_mol.LowerPos() != -1 && m_mol.LowerFixed());
  const bool upperCustom = m_mol.UpperFixed() && m_mol.UpperPos() == -1;
  const bool lowerCustom = m_mol.LowerFixed() && m_mol.LowerPos() == -1;
  // Checked when exactly one primer is custom, meaning fixed without a position; both custom or
  // neither leaves it unchecked.
  check(C::FixCustomPrimer, upperCustom != lowerCustom);

  // While a search runs, the log button is left as it is.
  if (!IsSearchRunning()) m_searchLogButton->setEnabled(Action(C::PSSearchLog)->isEnabled());
  m_main.DocumentStateChanged(this);
  m_main.UpdateStatusBar();
}

QList<QPair<int, QMenu*>> TChildFormSeq::MergeMenus() const { return m_actions->Menus(); }

QMenu* TChildFormSeq::SaveMenu() const { return m_actions->SaveMenu(); }

void TChildFormSeq::SetCloseQueryEnabled(bool enabled) { m_closeQueryEnabled = enabled; }

// ---- Window events ----

bool TChildFormSeq::event(QEvent* event) {
  // A cancel event carries the progress form whose search is to stop; it is consumed here and goes
  // no further.
  if (event->type() == TSearchCancelEvent::kType) {
    CancelSearch(static_cast<TSearchCancelEvent*>(event)->ProgressForm());
    return true;
  }
  return QWidget::event(event);
}

bool TChildFormSeq::eventFilter(QObject* watched, QEvent* event) {
  // Returning the base result lets the strip still handle its own resize.
  if (watched == m_strip && event->type() == QEvent::Resize) RecomputeScroll();
  return QWidget::eventFilter(watched, event);
}

void TChildFormSeq::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Any resize of the form changes how many bases fit, so the scroll model is recomputed.
  RecomputeScroll();
}

void TChildFormSeq::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Sizing happens only at the first show, so a size the user sets later stays.
  if (!m_firstShow) return;
  m_firstShow = false;
  // A new window takes the main window's size less 50 by 100 pixels, within the area that holds it.
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  QWidget* mainWindow = window();
  if (sub && mainWindow && mainWindow != sub) {
    // A 1000 by 800 main window gives 950 by 700, which is then cut to the MDI area and raised to
    // at least 300 by 350.
    QSize size(mainWindow->width() - 50, mainWindow->height() - 100);
    if (QWidget* area = sub->parentWidget()) size = size.boundedTo(area->size());
    sub->resize(size.expandedTo(QSize(300, 350)));
  }
  RecomputeScroll();
}

void TChildFormSeq::closeEvent(QCloseEvent* event) {
  // When queries are on and CloseQuery refuses, the event is ignored and the window stays open
  // with its search and handlers untouched.
  if (m_closeQueryEnabled && !CloseQuery()) {
    event->ignore();
    return;
  }
  StopSearchAndWait();
  // The handlers go off before the window is gone, so primer and general document callbacks during
  // teardown do nothing.
  m_handlersAttached = false;
  if (m_findDialog) m_findDialog->hide();
  event->accept();
}

void TChildFormSeq::ShowError(const QString& text) { m_main.Prompt().Error(text); }

// Keyboard input counts only on the graph page.
bool TChildFormSeq::KeyboardActive() const { return m_pages->currentIndex() == PageGraph; }

}  // namespace vardelo
