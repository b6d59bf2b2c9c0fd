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
#include "docwindow/findseqdialog.h"
#include "docwindow/framedimers.h"
#include "docwindow/frameparams.h"
#include "docwindow/frameprimerlist.h"
#include "docwindow/framepriminfo.h"
#include "docwindow/graphpanel.h"
#include "docwindow/mainservices.h"
#include "docwindow/pathbytes.h"
#include "docwindow/prompt.h"
#include "docwindow/qtcolor.h"
#include "docwindow/searchprogressform.h"
#include "docwindow/searchworker.h"
#include "docwindow/systemlocale.h"
#include "search/searchlog.h"
#include "settings/inifile.h"
#include "settings/settingskeys.h"

namespace vardelo {

namespace {

// Scratch file names held by the open windows of this process, so two windows never share a file.
QSet<QString>& ScratchNamesInUse() {
  static QSet<QString> names;
  return names;
}

// Folder + a random number 0..999 + suffix, avoiding names another window holds and, while possible,
// files left over from an earlier run (a stale log would show the pairs tab of a new window).
QString ScratchFileName(const QString& folder, const QString& suffix) {
  QSet<QString>& used = ScratchNamesInUse();
  QString name;
  for (int attempt = 0; attempt < 3000; ++attempt) {
    const int number = attempt < 1000 ? QRandomGenerator::global()->bounded(1000) : attempt % 1000;
    name = folder + QString::number(number) + suffix;
    if (!used.contains(name) && (attempt >= 2000 || !QFileInfo::exists(name))) break;
  }
  used.insert(name);
  return name;
}

}  // namespace

TChildFormSeq::TChildFormSeq(TMainServices& main, QWidget* parent) : QWidget(parent), m_main(main) {
  setObjectName(QStringLiteral("ChildFormSeq"));
  m_mol.SetDecimalSeparator(SystemDecimalSeparator());
  m_actions = std::make_unique<TDocActions>(this, main);
  BuildLayout();
  ConnectActions();
  AttachDocument();

  const QString temp =
      m_main.ApplicationDir() + QString::fromLatin1(settings::kTempFolderName) + QLatin1Char('/');
  // The scratch files need the folder; an installation may lack it.
  QDir().mkpath(temp);
  m_tempResultsFile = ScratchFileName(temp, QStringLiteral("Res.rtf"));
  m_tempLogFile = ScratchFileName(temp, QStringLiteral("Log.rtf"));

  m_pages->setCurrentIndex(PageGraph);
  m_frameDimers->ArrangeBoxes();
  resize(750, 550);
  ReadAnalysisSettings();
  RecomputeScroll();
  ActionState();
}

TChildFormSeq::~TChildFormSeq() {
  StopSearchAndWait();
  m_handlersAttached = false;
  m_mol.OnPrimerChange = nullptr;
  m_mol.OnChange = nullptr;
  m_mol.OnSeqChange = nullptr;
  m_mol.OnError = nullptr;
  ScratchNamesInUse().remove(m_tempResultsFile);
  ScratchNamesInUse().remove(m_tempLogFile);
  QFile::remove(m_tempResultsFile);
  QFile::remove(m_tempLogFile);
}

TPrimerMolInfo& TChildFormSeq::Mol() { return m_mol; }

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

  m_splitter = new QSplitter(Qt::Vertical, this);
  m_splitter->setObjectName(QStringLiteral("Splitter"));
  m_splitter->setChildrenCollapsible(false);
  m_splitter->addWidget(m_pages);
  m_splitter->addWidget(bottom);
  m_pages->setMinimumHeight(150);
  bottom->setMinimumHeight(150);
  m_splitter->setStretchFactor(0, 1);
  m_splitter->setStretchFactor(1, 0);
  m_splitter->setSizes({330, 250});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(m_splitter);

  m_findDialog = new TFindSeqDialog(this);
}

QWidget* TChildFormSeq::BuildGraphPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("TabGraph"));
  m_graphArea = new TGraphPanel(*this, page);
  m_graphArea->setObjectName(QStringLiteral("GraphArea"));
  m_strip = m_graphArea->PaintBoxSekv();
  m_strip->installEventFilter(this);

  m_scrollBar = new QScrollBar(Qt::Horizontal, page);
  m_scrollBar->setObjectName(QStringLiteral("ScrollBar"));
  m_scrollBar->setToolTip(QStringLiteral("Scroll sequence"));
  m_scrollBar->setStatusTip(QStringLiteral("Scroll sequence"));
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
  for (QPushButton* button : {m_searchButton, m_resetButton, m_searchLogButton}) button->setMinimumWidth(100);

  // The buttons go under the panel's shortest column: beside the panel they would push its third
  // column out of a 1280 pixel screen, and under it they would take the height it needs at 800.
  auto* buttonRow = new QWidget(m_frameParams);
  auto* buttons = new QHBoxLayout(buttonRow);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addStretch(1);
  buttons->addWidget(m_searchButton);
  buttons->addWidget(m_resetButton);
  buttons->addSpacing(12);
  buttons->addWidget(m_searchLogButton);
  m_frameParams->AddFooter(buttonRow);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(m_frameParams);
  return page;
}

void TChildFormSeq::ConnectActions() {
  const auto on = [this](const char* name, void (TChildFormSeq::*handler)()) {
    connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, handler);
  };
  on("FileSaveSequence", &TChildFormSeq::FileSaveSequence);
  on("FileSaveSequenceAs", &TChildFormSeq::FileSaveSequenceAs);
  on("FileSaveResults", &TChildFormSeq::FileSaveResults);
  on("FileSaveResultsAs", &TChildFormSeq::FileSaveResultsAs);
  on("FileOpen", &TChildFormSeq::FileOpen);
  on("FilePrint", &TChildFormSeq::FilePrint);
  on("FilePrintPreview", &TChildFormSeq::FilePrintPreview);
  on("FileClose", &TChildFormSeq::FileClose);
  on("PSSearch", &TChildFormSeq::PSSearch);
  on("PSSearchLog", &TChildFormSeq::PSSearchLog);
  on("ExportUpperToTessaron", &TChildFormSeq::ExportUpperToTessaron);
  on("ExportLowerToTessaron", &TChildFormSeq::ExportLowerToTessaron);
  on("ToTheBeginning", &TChildFormSeq::ToTheBeginning);
  on("JumpBackward", &TChildFormSeq::JumpBackward);
  on("StepBackward", &TChildFormSeq::StepBackward);
  on("ToTheMiddle", &TChildFormSeq::ToTheMiddle);
  on("StepForward", &TChildFormSeq::StepForward);
  on("JumpForward", &TChildFormSeq::JumpForward);
  on("ToTheEnd", &TChildFormSeq::ToTheEnd);
  on("MoveToUpperPrimer", &TChildFormSeq::MoveToUpperPrimer);
  on("MoveToLowerPrimer", &TChildFormSeq::MoveToLowerPrimer);
  on("UpperLengthShorter", &TChildFormSeq::UpperLengthShorter);
  on("UpperStepBackward", &TChildFormSeq::UpperStepBackward);
  on("UpperStepForward", &TChildFormSeq::UpperStepForward);
  on("UpperLengthLonger", &TChildFormSeq::UpperLengthLonger);
  on("LowerLengthShorter", &TChildFormSeq::LowerLengthShorter);
  on("LowerStepBackward", &TChildFormSeq::LowerStepBackward);
  on("LowerStepForward", &TChildFormSeq::LowerStepForward);
  on("LowerLengthLonger", &TChildFormSeq::LowerLengthLonger);
  on("FixCurrentUpperPrimer", &TChildFormSeq::FixCurrentUpperPrimer);
  on("FixCurrentLowerPrimer", &TChildFormSeq::FixCurrentLowerPrimer);
  on("FixCustomPrimer", &TChildFormSeq::FixCustomPrimer);
  on("EraseUpperPrimer", &TChildFormSeq::EraseUpperPrimer);
  on("EraseLowerPrimer", &TChildFormSeq::EraseLowerPrimer);
  on("ChangeUpperPrimerLength", &TChildFormSeq::ChangeUpperPrimerLength);
  on("ChangeLowerPrimerLength", &TChildFormSeq::ChangeLowerPrimerLength);
  on("PrimerProperties", &TChildFormSeq::PrimerProperties);
  on("SequenceProperties", &TChildFormSeq::SequenceProperties);
  on("EditSequence", &TChildFormSeq::EditSequence);
  on("EditCopySequenceToClipBoard", &TChildFormSeq::EditCopySequenceToClipBoard);
  on("EditCopyUpperPrimerToClipBoard", &TChildFormSeq::EditCopyUpperPrimerToClipBoard);
  on("EditCopyLowerPrimerToClipBoard", &TChildFormSeq::EditCopyLowerPrimerToClipBoard);
  on("EditCopyPCRProductToClipBoard", &TChildFormSeq::EditCopyPCRProductToClipBoard);
  on("SearchFindSeq", &TChildFormSeq::SearchFindSeq);
  on("ActionState", &TChildFormSeq::ActionState);
  connect(Action(QStringLiteral("ViewGraph")), &QAction::triggered, this, [this] { ViewPage(PageGraph); });
  connect(Action(QStringLiteral("ViewPrimerPairs")), &QAction::triggered, this,
          [this] { ViewPage(PagePrimerPairs); });
  connect(Action(QStringLiteral("ViewPrimerSearch")), &QAction::triggered, this,
          [this] { ViewPage(PagePrimerSearch); });
  connect(Action(QStringLiteral("ViewUpperPrimerDimers")), &QAction::triggered, this,
          [this] { ViewDimersPage(0); });
  connect(Action(QStringLiteral("ViewLowerPrimerDimers")), &QAction::triggered, this,
          [this] { ViewDimersPage(1); });

  connect(m_searchButton, &QPushButton::clicked, this, &TChildFormSeq::PSSearch);
  connect(m_resetButton, &QPushButton::clicked, this, [this] { Reset(TResetTrigger::Button); });
  connect(m_searchLogButton, &QPushButton::clicked, this, &TChildFormSeq::PSSearchLog);
  connect(m_pages, &QTabWidget::currentChanged, this, &TChildFormSeq::OnPageChanged);
  connect(m_frameDimers, &QTabWidget::currentChanged, this, [this] { ActionState(); });
  connect(m_findDialog, &TFindSeqDialog::FindNextRequested, this,
          [this](const QString& text) { FindNext(text); });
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
  m_mol.OnSeqChange = [this](TMolInfo&) { OnSeqChange(); };
  m_mol.OnError = [this](TMolInfo&, const std::string& message) {
    m_main.Prompt().Error(QString::fromLatin1(message.data(), qsizetype(message.size())));
  };
}

QString TChildFormSeq::ConfigPath() const {
  return m_main.ApplicationDir() + QString::fromLatin1(settings::kConfigFileName);
}

void TChildFormSeq::ReadAnalysisSettings() {
  const IniFile config(PathToBytes(ConfigPath()));
  const char separator = m_mol.DecimalSeparator();
  const auto dGLimit = static_cast<float>(settings::Read(config, settings::kDGLimit, separator));
  m_mol.SetAnalysisParams(settings::Read(config, settings::kDNAConc),
                          settings::Read(config, settings::kDocumentNaConc),
                          settings::Read(config, settings::kDocumentBasesFromEnd), dGLimit,
                          static_cast<std::uint8_t>(settings::Read(config, settings::kTmMethod)),
                          static_cast<std::uint8_t>(settings::Read(config, settings::kGraphMethod)));
  m_upperColor = settings::Read(config, settings::kUpperColor);
  m_lowerColor = settings::Read(config, settings::kLowerColor);
  m_pcrColor = settings::Read(config, settings::kPCRColor);
  m_framePrimerInfo->SetColors(UpperColor(), LowerColor(), PCRColor());
  RedrawGraph();
}

QColor TChildFormSeq::UpperColor() const { return ToQColor(m_upperColor, Qt::red, palette()); }
QColor TChildFormSeq::LowerColor() const { return ToQColor(m_lowerColor, Qt::blue, palette()); }
QColor TChildFormSeq::PCRColor() const { return ToQColor(m_pcrColor, QColor(128, 0, 128), palette()); }

// ---- Document events ----

void TChildFormSeq::OnPrimerChange() {
  m_frameDimers->ShowDimers(m_mol);
  m_framePrimerInfo->ShowPrimers(m_mol);
  m_handlersAttached = false;
  ShowLength(m_main.UpperLengthField(), m_mol.UpperLength());
  ShowLength(m_main.LowerLengthField(), m_mol.LowerLength());
  m_handlersAttached = true;
  ActionState();
  RedrawGraph();
}

// The main window runs the length command of its active window on every change of these fields; a
// value the program shows there must not run it.
void TChildFormSeq::ShowLength(QSpinBox* field, int length) {
  if (!field || field->value() == length) return;
  const QSignalBlocker blocker(field);
  field->setValue(length);
}

void TChildFormSeq::OnDocumentChange() { m_framePrimerInfo->ShowPrimers(m_mol); }

void TChildFormSeq::OnSeqChange() {
  RecomputeScroll();
  Reset(TResetTrigger::Document);
}

void TChildFormSeq::Activated() {
  OnPrimerChange();
  m_main.SetSaveMenu(SaveMenu());
}

void TChildFormSeq::Reset(TResetTrigger trigger) {
  const IniFile config(PathToBytes(ConfigPath()));
  m_frameParams->LoadParameters(config, settings::kSectionDIDUrized);
  const bool project = trigger == TResetTrigger::Button && FileExtension(m_mol.FileName()) == ".vdp";
  if (project) m_frameParams->LoadParameters(IniFile(m_mol.FileName()), settings::kSectionDIDUrized);
  m_frameParams->SetRangeBound(m_mol.SeqLength());
  if (project) m_frameParams->ResetRanges();
  const int upper = settings::Read(config, settings::kUpperLength);
  const int lower = settings::Read(config, settings::kLowerLength);
  // Applied here rather than through the main window's forwarding, which reaches only the active
  // window: a window that is not (yet) the active one must neither miss its lengths nor change the
  // active window's primers.
  if (QSpinBox* field = m_main.UpperLengthField()) {
    ShowLength(field, upper);
    ChangeUpperPrimerLength();
  }
  if (QSpinBox* field = m_main.LowerLengthField()) {
    ShowLength(field, lower);
    ChangeLowerPrimerLength();
  }
}

// ---- Scroll model ----

bool TChildFormSeq::SequenceDisplayable() const {
  const QWidget* outer = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
  return outer->width() / kBaseWidth + 1 < m_mol.SeqLength();
}

void TChildFormSeq::RecomputeScroll() {
  if (m_recomputing) return;
  m_recomputing = true;
  // A strip narrower than 24 pixels would give a span below 1; the scroll bar needs at least 1.
  m_visibleSpan = std::max(1, static_cast<int>(std::floor(m_strip->width() / double(kBaseWidth) - 2)));
  m_scrollBar->setPageStep(m_visibleSpan);
  const QWidget* outer = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
  if (!m_mol.Sequence().empty() && outer->width() / kBaseWidth < m_mol.SeqLength())
    m_scrollBar->setRange(1, std::max(1, m_mol.SeqLength() - m_visibleSpan));
  else
    m_scrollBar->setRange(1, m_visibleSpan);
  m_firstVisibleBase = m_scrollBar->value();
  m_lastVisibleBase = m_firstVisibleBase + m_visibleSpan;
  m_recomputing = false;
  RedrawGraph();
  if (m_pages->currentIndex() == PageGraph && isVisible()) m_scrollBar->setFocus();
}

void TChildFormSeq::OnScrollChanged() { RecomputeScroll(); }

void TChildFormSeq::SetScrollPosition(int position) { m_scrollBar->setValue(position); }

void TChildFormSeq::RedrawGraph() { m_graphArea->Redraw(); }

void TChildFormSeq::SetSelection(int start, int length) {
  m_selStart = start;
  m_selLength = length;
}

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

void TChildFormSeq::ActionState() {
  const auto set = [this](const char* name, bool enabled) {
    Action(QString::fromLatin1(name))->setEnabled(enabled);
  };
  const auto check = [this](const char* name, bool checked) {
    Action(QString::fromLatin1(name))->setChecked(checked);
  };
  m_main.SetDocumentToolbarVisible(true);
  setWindowTitle(QFileInfo(PathFromBytes(m_mol.FileName())).fileName());

  for (const char* name : {"FilePrint", "FilePrintPreview", "PrimerProperties", "FileClose"}) set(name, true);
  const bool hasSequence = !m_mol.Sequence().empty();
  for (const char* name :
       {"FileSaveResultsAs", "FileSaveSequenceAs", "FileSaveResults", "FileSaveSequence", "FileSave",
        "SequenceProperties", "EditSequence", "EditCopySequenceToClipBoard", "ToTheBeginning", "JumpBackward",
        "StepBackward", "ToTheMiddle", "StepForward", "JumpForward", "ToTheEnd", "FixCustomPrimer"})
    set(name, hasSequence);
  const bool upper = !m_mol.UpperPrimer().empty();
  const bool lower = !m_mol.LowerPrimer().empty();
  set("EditCopyUpperPrimerToClipBoard", upper);
  set("EraseUpperPrimer", upper);
  set("EditCopyLowerPrimerToClipBoard", lower);
  set("EraseLowerPrimer", lower);
  set("EditCopyPCRProductToClipBoard", m_mol.ProductLength() > 0);

  // The pairs tab follows the list and the log; decided first so that its command agrees with it.
  const bool logExists = QFileInfo::exists(m_tempLogFile);
  m_pages->setTabVisible(PagePrimerPairs, m_pairList.Count() > 0 || logExists);
  set("ViewPrimerPairs", m_pages->isTabVisible(PagePrimerPairs));
  check("ViewGraph", m_pages->currentIndex() == PageGraph);
  check("ViewPrimerPairs", m_pages->currentIndex() == PagePrimerPairs);
  check("ViewPrimerSearch", m_pages->currentIndex() == PagePrimerSearch);
  check("ViewUpperPrimerDimers", m_frameDimers->currentIndex() == 0);
  check("ViewLowerPrimerDimers", m_frameDimers->currentIndex() == 1);

  set("ChangeUpperPrimerLength", !m_mol.UpperFixed());
  set("ChangeLowerPrimerLength", !m_mol.LowerFixed());
  set("MoveToUpperPrimer", m_mol.UpperPos() != -1);
  set("FixCurrentUpperPrimer", m_mol.UpperPos() != -1);
  set("MoveToLowerPrimer", m_mol.LowerPos() != -1);
  set("FixCurrentLowerPrimer", m_mol.LowerPos() != -1);
  check("FixCurrentUpperPrimer", m_mol.UpperPos() != -1 && m_mol.UpperFixed());
  check("FixCurrentLowerPrimer", m_mol.LowerPos() != -1 && m_mol.LowerFixed());
  const bool upperCustom = m_mol.UpperFixed() && m_mol.UpperPos() == -1;
  const bool lowerCustom = m_mol.LowerFixed() && m_mol.LowerPos() == -1;
  check("FixCustomPrimer", upperCustom != lowerCustom);

  const QString tessaron = m_main.TessaronPath();
  const bool tessaronExists = !tessaron.isEmpty() && QFileInfo(tessaron).isFile();
  set("ExportUpperToTessaron", tessaronExists && upper);
  set("ExportLowerToTessaron", tessaronExists && lower);

  set("PSSearchLog", logExists && !IsSearchRunning());
  if (!IsSearchRunning()) m_searchLogButton->setEnabled(Action(QStringLiteral("PSSearchLog"))->isEnabled());

  MirrorToolbar();
  m_main.UpdateStatusBar();
}

namespace {

// The commands the main window's buttons and the save menu items reach by number; the toolbar
// mirrors the states of those with a button.
struct TTaggedCommand {
  int tag;
  const char* name;
  bool hasButton;
};
constexpr TTaggedCommand kTaggedCommands[] = {
    {1, "FileClose", false},
    {2, "FilePrint", true},
    {3, "FilePrintPreview", true},
    {4, "ToTheBeginning", true},
    {5, "JumpBackward", true},
    {6, "StepBackward", true},
    {7, "ToTheMiddle", true},
    {8, "StepForward", true},
    {9, "JumpForward", true},
    {10, "ToTheEnd", true},
    {13, "MoveToUpperPrimer", true},
    {14, "MoveToLowerPrimer", true},
    {15, "EraseUpperPrimer", true},
    {16, "EraseLowerPrimer", true},
    {17, "FixCurrentUpperPrimer", true},
    {18, "FixCurrentLowerPrimer", true},
    {19, "FixCustomPrimer", true},
    {20, "FileSaveResultsAs", false},
    {21, "FileSaveResults", false},
    {22, "FileSaveSequenceAs", false},
    {23, "FileSaveSequence", false},
    {24, "SearchFindSeq", true},
    {30, "ExportUpperToTessaron", true},
    {31, "ExportLowerToTessaron", true},
};

}  // namespace

void TChildFormSeq::MirrorToolbar() {
  for (const auto& [tag, name, hasButton] : kTaggedCommands) {
    if (!hasButton) continue;
    QAction* button = m_main.DocumentToolbarAction(tag);
    if (!button) continue;
    const QAction* own = Action(QString::fromLatin1(name));
    button->setEnabled(own->isEnabled());
    if (tag >= 17 && tag <= 19) {
      button->setCheckable(true);
      button->setChecked(own->isChecked());
    }
  }
  if (QSpinBox* field = m_main.UpperLengthField()) field->setEnabled(!m_mol.UpperFixed());
  if (QSpinBox* field = m_main.LowerLengthField()) field->setEnabled(!m_mol.LowerFixed());
}

QList<QPair<int, QMenu*>> TChildFormSeq::MergeMenus() const { return m_actions->Menus(); }

QMenu* TChildFormSeq::SaveMenu() const { return m_actions->SaveMenu(); }

void TChildFormSeq::SetCloseQueryEnabled(bool enabled) { m_closeQueryEnabled = enabled; }

void TChildFormSeq::ExecuteByTag(int tag) {
  // The length fields apply even to a fixed primer: that resets the field.
  if (tag == 11) return ChangeUpperPrimerLength();
  if (tag == 12) return ChangeLowerPrimerLength();
  for (const auto& [number, name, hasButton] : kTaggedCommands) {
    if (number != tag) continue;
    QAction* action = Action(QString::fromLatin1(name));
    if (action->isEnabled()) action->trigger();
    ActionState();
    return;
  }
}

// ---- Window events ----

bool TChildFormSeq::event(QEvent* event) {
  if (event->type() == TSearchCancelEvent::kType) {
    CancelSearch(static_cast<TSearchCancelEvent*>(event)->ProgressForm());
    return true;
  }
  return QWidget::event(event);
}

bool TChildFormSeq::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_strip && event->type() == QEvent::Resize) RecomputeScroll();
  return QWidget::eventFilter(watched, event);
}

void TChildFormSeq::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  RecomputeScroll();
}

void TChildFormSeq::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_firstShow) return;
  m_firstShow = false;
  // A new window takes the main window's size less 50 by 100 pixels, within the area that holds it.
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  QWidget* mainWindow = window();
  if (sub && mainWindow && mainWindow != sub) {
    QSize size(mainWindow->width() - 50, mainWindow->height() - 100);
    if (QWidget* area = sub->parentWidget()) size = size.boundedTo(area->size());
    sub->resize(size.expandedTo(QSize(300, 350)));
  }
  RecomputeScroll();
}

void TChildFormSeq::closeEvent(QCloseEvent* event) {
  if (m_closeQueryEnabled && !CloseQuery()) {
    event->ignore();
    return;
  }
  StopSearchAndWait();
  m_handlersAttached = false;
  if (m_findDialog) m_findDialog->hide();
  event->accept();
}

void TChildFormSeq::ShowError(const QString& text) { m_main.Prompt().Error(text); }

bool TChildFormSeq::KeyboardActive() const { return m_pages->currentIndex() == PageGraph; }

}  // namespace vardelo
