/*
 * Runs a document's primer set through the multiplex analysis in the background and shows the
 * outcome in a pool tree, a cross-dimer map, a duplex view and a summary line. Changes to the
 * model arrive in OnSetChanged, which either starts a TMultiplexRun on TBackgroundJob or, during a
 * run, asks it to stop and marks m_pending. OnFinished takes the run's analysis, writes assigned
 * pools back into the model, and passes the analysis to Show, which refreshes every view.
 * m_writing keeps the window's own writes to the model from starting another run. Pins live in
 * m_pinned by pair name and are turned into per-pair pools whenever a run starts.
 */
#include "panelwindow/multiplexform.h"

#include <algorithm>
#include <set>

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

#include "fileio/fileerror.h"
#include "fileio/fileio.h"
#include "guikit/backgroundjob.h"
#include "guikit/latin1.h"
#include "guikit/pathbytes.h"
#include "guikit/prompt.h"
#include "panel/duplexscan.h"
#include "panelwindow/crossdimermap.h"
#include "panelwindow/multiplexrun.h"
#include "panelwindow/panelservices.h"
#include "panelwindow/poolorders.h"
#include "panelwindow/pooltree.h"
#include "panelwindow/primersetmodel.h"

namespace vardelo {

namespace {

QString DeltaGText(float dG) { return QString::number(double(dG), 'f', 2); }

// Line breaks are normalised to LF so the plain-text view gets one break per line.
QString Drawing(const std::string& a, const std::string& b, const TDuplexEnergies& energies,
                bool extensible) {
  return Latin1(DrawBestDuplex(a, b, energies, extensible))
      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// True for an empty set too; a pool of 0 or below means the pair has none.
bool AllPooled(const TPrimerSet& set) {
  return std::all_of(set.pairs.begin(), set.pairs.end(), [](const TSetPair& pair) { return pair.pool > 0; });
}

}  // namespace

// The job is parented to the window. Its Failed handler shows the message and then goes through
// OnFinished like any other ending, so buttons, pending changes and RunEnded are handled the same
// way.
TMultiplexForm::TMultiplexForm(TPrimerSetModel& model, TPanelServices& services, const QString& documentName,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), m_model(model), m_services(services), m_job(new TBackgroundJob(this)) {
  setObjectName(QStringLiteral("MultiplexForm"));
  SetDocumentName(documentName);
  BuildLayout();
  connect(m_job, &TBackgroundJob::Progressed, this, &TMultiplexForm::OnProgress);
  connect(m_job, &TBackgroundJob::Finished, this, &TMultiplexForm::OnFinished);
  connect(m_job, &TBackgroundJob::Failed, this, [this](const QString& message) {
    m_services.Prompt().Error(QStringLiteral("Multiplex failed: ") + message);
    OnFinished();
  });
  connect(&m_model, &TPrimerSetModel::SetChanged, this, &TMultiplexForm::OnSetChanged);
  connect(m_tree, &TPoolTree::PairsMoved, this, &TMultiplexForm::MovePairs);
  connect(m_tree, &TPoolTree::PinToggled, this, &TMultiplexForm::SetPinned);
  connect(m_map, &TCrossDimerMap::CellClicked, this, &TMultiplexForm::ShowDuplex);
  resize(1120, 760);
}

// Waits for the background work to end, because its lambdas hold the raw job pointer and call into
// it.
TMultiplexForm::~TMultiplexForm() { m_job->StopAndWait(); }

void TMultiplexForm::BuildLayout() {
  m_poolCount = new QSpinBox;
  m_poolCount->setObjectName(QStringLiteral("PoolCountSpin"));
  // 0 is displayed as "auto" but still read as 0 by Start and passed on as the pool count.
  m_poolCount->setRange(0, 99);
  m_poolCount->setSpecialValueText(QStringLiteral("auto"));
  m_poolCount->setToolTip(
      QStringLiteral("auto: the fewest pools without conflicts; a number: that many pools "
                     "with the fewest dimers"));
  m_maxPoolSize = new QSpinBox;
  m_maxPoolSize->setObjectName(QStringLiteral("MaxPoolSizeSpin"));
  // 0 is displayed as "no limit" and passed on as 0.
  m_maxPoolSize->setRange(0, 100000);
  m_maxPoolSize->setSpecialValueText(QStringLiteral("no limit"));
  m_rerun = new QPushButton(QStringLiteral("&Re-run"));
  m_rerun->setObjectName(QStringLiteral("RerunButton"));
  m_rerun->setToolTip(QStringLiteral("Assign the pools again; pinned pairs stay where they are"));
  m_stop = new QPushButton(QStringLiteral("&Stop"));
  m_stop->setObjectName(QStringLiteral("StopButton"));
  m_exportOrders = new QPushButton(QStringLiteral("&Export order files..."));
  m_exportOrders->setObjectName(QStringLiteral("ExportOrdersButton"));
  m_exportOrders->setToolTip(QStringLiteral("Write one order sheet (CSV) per pool into a folder"));
  m_progress = new QProgressBar;
  m_progress->setObjectName(QStringLiteral("MultiplexProgress"));
  // A 0..0 range makes Qt show a busy indicator instead of a percentage.
  m_progress->setRange(0, 0);
  m_progress->setMaximumWidth(160);
  m_progress->setVisible(false);
  m_status = new QLabel;
  m_status->setObjectName(QStringLiteral("MultiplexStatus"));

  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel(QStringLiteral("Pools:")));
  bar->addWidget(m_poolCount);
  bar->addSpacing(8);
  bar->addWidget(new QLabel(QStringLiteral("Largest pool:")));
  bar->addWidget(m_maxPoolSize);
  bar->addSpacing(8);
  bar->addWidget(m_rerun);
  bar->addWidget(m_stop);
  bar->addSpacing(8);
  bar->addWidget(m_progress);
  bar->addWidget(m_status, 1);
  bar->addWidget(m_exportOrders);

  m_tree = new TPoolTree;
  m_map = new TCrossDimerMap;
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("CrossDimerScroll"));
  scroll->setWidget(m_map);
  scroll->setWidgetResizable(true);
  m_duplex = new QPlainTextEdit;
  m_duplex->setObjectName(QStringLiteral("DuplexView"));
  m_duplex->setReadOnly(true);
  m_duplex->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_duplex->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_duplex->setPlaceholderText(QStringLiteral("Click a cell of the matrix to see its duplexes."));

  auto* right = new QSplitter(Qt::Vertical);
  right->addWidget(scroll);
  right->addWidget(m_duplex);
  right->setStretchFactor(0, 1);
  right->setSizes({520, 200});
  auto* split = new QSplitter(Qt::Horizontal);
  split->addWidget(m_tree);
  split->addWidget(right);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 3);
  split->setSizes({300, 800});

  m_summary = new QLabel;
  m_summary->setObjectName(QStringLiteral("MultiplexSummary"));
  m_summary->setWordWrap(true);
  m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(split, 1);
  layout->addWidget(m_summary);

  connect(m_rerun, &QPushButton::clicked, this, &TMultiplexForm::Rerun);
  connect(m_stop, &QPushButton::clicked, this, &TMultiplexForm::Stop);
  connect(m_exportOrders, &QPushButton::clicked, this, &TMultiplexForm::ExportOrderFiles);
  // Sets the initial button states; export stays disabled until an analysis exists.
  SetRunning(false);
}

void TMultiplexForm::SetDocumentName(const QString& documentName) {
  setWindowTitle(QStringLiteral("Multiplex pools - ") + documentName);
}

std::shared_ptr<const TMultiplexAnalysis> TMultiplexForm::Analysis() const { return m_analysis; }

bool TMultiplexForm::IsRunning() const { return m_job->Running(); }

// Indexed like the current set's pairs. Pins are looked up by name, so removing a pair does not
// move other pins, and pairs with equal names share one pin.
std::vector<bool> TMultiplexForm::Pins() const {
  std::vector<bool> pins;
  for (const TSetPair& pair : m_model.Set().pairs) pins.push_back(m_pinned.count(pair.name) > 0);
  return pins;
}

void TMultiplexForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_stale) OnSetChanged();
}

void TMultiplexForm::OnSetChanged() {
  // SetPools calls from OnFinished and MovePairs raise SetChanged; ignoring them keeps a
  // write-back from starting a new run.
  if (m_writing) return;
  // A closed window catches up when it is shown again.
  m_stale = !isVisible();
  if (m_stale) return;
  const TPrimerSet& set = m_model.Set();
  // The running job is stopped instead of waited for; OnFinished sees m_pending, drops that result
  // and comes back here with the current set.
  if (IsRunning()) {
    m_pending = true;
    m_job->RequestStop();
    return;
  }
  if (set.pairs.empty()) {
    m_analysis.reset();
    Show(nullptr);
    return;
  }
  // Pools are assigned only when some pair lacks one; otherwise the run keeps the set's pools.
  Start(!AllPooled(set));
}

// A re-run always assigns pools and is ignored while a run is going or when the set has no pairs.
void TMultiplexForm::Rerun() {
  if (!IsRunning() && !m_model.Set().pairs.empty()) Start(true);
}

void TMultiplexForm::Stop() { m_job->RequestStop(); }

// Pool count and size are read at start time, so changing the spin boxes takes effect only at the
// next run.
void TMultiplexForm::Start(bool assignPools) {
  const TPrimerSet& set = m_model.Set();
  TPoolOptions options;
  options.pools = m_poolCount->value();
  options.maxPoolSize = m_maxPoolSize->value();
  options.pins.assign(set.pairs.size(), 0);
  const std::vector<bool> pins = Pins();
  for (std::size_t k = 0; k < set.pairs.size(); ++k) {
    // A pinned pair passes its current pool and an unpinned one passes 0. Example: pools 2, 1, 3
    // with only the second pinned give {0, 1, 0}.
    if (pins[k]) options.pins[k] = set.pairs[k].pool;
  }
  m_runAssigns = assignPools;
  m_run = std::make_shared<TMultiplexRun>(set, m_services.Settings(), options, assignPools, m_analysis);
  SetRunning(true);
  // Shows the first phase's status at once, before any progress is reported.
  OnProgress();
  const std::shared_ptr<TMultiplexRun> run = m_run;
  TBackgroundJob* job = m_job;
  // The work lambda holds its own shared_ptr, so the run stays alive after OnFinished moves m_run
  // out; the stop lambda forwards to the run.
  m_job->Start([run, job] { run->Run([job] { job->Changed(true); }); }, [run] { run->Stop(); });
}

// Waiting and Done keep the previous status text; OnFinished sets the final one.
void TMultiplexForm::OnProgress() {
  if (!m_run) return;
  switch (m_run->Phase()) {
    case TMultiplexRun::TPhase::Matrix:
      m_status->setText(QStringLiteral("Computing the cross-dimer matrix of %1 primers...")
                            .arg(m_model.Set().PrimerCount()));
      break;
    case TMultiplexRun::TPhase::Pools:
      m_status->setText(QStringLiteral("Assigning pools..."));
      break;
    case TMultiplexRun::TPhase::Waiting:
    case TMultiplexRun::TPhase::Done:
      break;
  }
}

void TMultiplexForm::OnFinished() {
  // Moving m_run out makes later OnProgress calls return early.
  const std::shared_ptr<TMultiplexRun> run = std::move(m_run);
  SetRunning(false);
  if (m_pending) {
    m_pending = false;
    OnSetChanged();
    return;
  }
  if (!run || !run->HasAnalysis()) {
    m_status->setText(QStringLiteral("Stopped before the matrix was complete."));
    emit RunEnded();
    return;
  }
  // From here on the run produced a complete matrix, even if it was interrupted or found no pools.
  std::shared_ptr<TMultiplexAnalysis> analysis = run->TakeAnalysis();
  if (!run->Error().empty()) {
    // The pools stay as they were; the new matrix is kept.
    analysis->TakePools(m_model.Set());
    m_status->setText(QStringLiteral("No pools found."));
    Show(std::move(analysis));
    m_services.Prompt().Error(QStringLiteral("No pools found: ") + Latin1(run->Error()));
    emit RunEnded();
    return;
  }
  // A run started without pool assignment leaves the model's pools alone; its analysis is only
  // shown.
  if (m_runAssigns) {
    m_writing = true;
    std::vector<int> pools;
    for (const TSetPair& pair : analysis->set.pairs) pools.push_back(pair.pool);
    // The count given is the size of the analysis's pool name list, and pools are renamed by
    // number.
    m_model.SetPools(pools, int(analysis->set.poolNames.size()), TPrimerSetModel::TPoolNames::Number);
    m_writing = false;
  }
  // An interrupted assignment still writes its best pools, and the status says so.
  m_status->setText(run->Interrupted() ? QStringLiteral("Stopped: the best pools found so far.") : QString());
  Show(std::move(analysis));
  emit RunEnded();
}

// The single place where every view follows m_analysis. The duplex text is cleared because the
// clicked cell may no longer exist.
void TMultiplexForm::Show(std::shared_ptr<TMultiplexAnalysis> analysis) {
  m_analysis = std::move(analysis);
  m_map->SetAnalysis(m_analysis);
  if (m_analysis)
    m_tree->ShowPools(*m_analysis, Pins());
  else
    m_tree->clear();
  m_duplex->clear();
  m_exportOrders->setEnabled(m_analysis && !IsRunning());
  UpdateSummary();
}

void TMultiplexForm::UpdateSummary() {
  if (!m_analysis) {
    m_summary->setText(QStringLiteral("The set has no pairs."));
    return;
  }
  const TMultiplexAnalysis& a = *m_analysis;
  const TPanelSummary& s = a.summary;
  int pools = 0;
  const TCellRef* worst = nullptr;
  // Only pools with pairs are counted. worst points to the pool summary with the lowest extensible
  // ΔG, since a more negative value is a more stable duplex.
  for (const TPoolSummary& pool : s.pools) {
    if (pool.pairs.empty()) continue;
    ++pools;
    if (!worst || pool.worstExtensible.cell.extensible < worst->cell.extensible)
      worst = &pool.worstExtensible;
  }
  QString text = QStringLiteral("%1 pairs, %2 primers in %3 pools at %4 °C.")
                     .arg(a.set.pairs.size())
                     .arg(a.primers.names.size())
                     .arg(pools)
                     .arg(a.settings.temperature);
  if (worst)
    text += QStringLiteral(" Worst extensible ΔG in a pool: %1 kcal/mol (%2 x %3).")
                .arg(DeltaGText(worst->cell.extensible), Latin1(a.primers.names[std::size_t(worst->primerA)]),
                     Latin1(a.primers.names[std::size_t(worst->primerB)]));
  text += QStringLiteral(" Cells in a pool beyond the limits (%1 extensible, %2 any): %3.")
              .arg(DeltaGText(a.thresholds.extensible), DeltaGText(a.thresholds.any))
              .arg(s.conflicts.size());
  if (!s.hardTogether.empty())
    text += QStringLiteral(" Overlapping amplicons sharing a pool: %1.").arg(s.hardTogether.size());
  m_summary->setText(text);
}

// The tree is disabled during a run so that drags and pins cannot change the set under it;
// MovePairs also checks IsRunning.
void TMultiplexForm::SetRunning(bool running) {
  m_rerun->setEnabled(!running);
  m_stop->setEnabled(running);
  m_progress->setVisible(running);
  m_exportOrders->setEnabled(!running && m_analysis);
  m_tree->setEnabled(!running);
}

// Rejects pools below 1 and skips out-of-range pair indices. The pool count becomes the highest
// pool in use, so a pool one past the last opens a new one. Example: pools {1, 2, 2} with pair 0
// moved to 3 gives {3, 2, 2} and a count of 3.
void TMultiplexForm::MovePairs(const std::vector<int>& pairs, int pool) {
  if (!m_analysis || IsRunning() || pool < 1) return;
  TPrimerSet set = m_model.Set();
  std::vector<int> pools;
  int count = 0;
  for (const TSetPair& pair : set.pairs) pools.push_back(pair.pool);
  for (const int pair : pairs) {
    if (pair < 0 || std::size_t(pair) >= pools.size()) continue;
    pools[std::size_t(pair)] = pool;
    m_pinned.insert(set.pairs[std::size_t(pair)].name);
  }
  for (const int p : pools) count = std::max(count, p);
  m_writing = true;
  m_model.SetPools(pools, count, TPrimerSetModel::TPoolNames::Keep);
  m_writing = false;
  // No new run is started: a copy of the current analysis takes the new pools, so the matrix is
  // reused.
  auto analysis = std::make_shared<TMultiplexAnalysis>(*m_analysis);
  analysis->TakePools(m_model.Set());
  Show(std::move(analysis));
}

// Changes only m_pinned; the next Start and the next tree refresh pick it up.
void TMultiplexForm::SetPinned(int pair, bool pinned) {
  const TPrimerSet& set = m_model.Set();
  if (pair < 0 || std::size_t(pair) >= set.pairs.size()) return;
  if (pinned)
    m_pinned.insert(set.pairs[std::size_t(pair)].name);
  else
    m_pinned.erase(set.pairs[std::size_t(pair)].name);
}

// Drawings are added only for negative ΔG; otherwise just the value is listed.
void TMultiplexForm::ShowDuplex(int primerA, int primerB) {
  if (!m_analysis) return;
  const TMultiplexAnalysis& a = *m_analysis;
  const std::string& first = a.primers.sequences[std::size_t(primerA)];
  const std::string& second = a.primers.sequences[std::size_t(primerB)];
  const TDimerCell& cell = a.matrix->Cell(primerA, primerB);
  QString text =
      QStringLiteral("%1 x %2\n\n")
          .arg(Latin1(a.primers.names[std::size_t(primerA)]), Latin1(a.primers.names[std::size_t(primerB)]));
  text +=
      QStringLiteral("Extensible duplex (a 3' end paired): %1 kcal/mol\n").arg(DeltaGText(cell.extensible));
  if (cell.extensible < 0) text += Drawing(first, second, a.energies, true);
  text += QStringLiteral("\nMost stable duplex: %1 kcal/mol\n").arg(DeltaGText(cell.any));
  if (cell.any < 0) text += Drawing(first, second, a.energies, false);
  m_duplex->setPlainText(text);
}

// An empty folder means the dialog was cancelled.
void TMultiplexForm::ExportOrderFiles() {
  const QString folder = m_services.AskOrderFolder();
  if (!folder.isEmpty()) WriteOrderFiles(folder);
}

// Pools are numbered from 1 up to the highest in use; pools with no oligos get no file.
bool TMultiplexForm::WriteOrderFiles(const QString& folder) {
  const TPrimerSet& set = m_model.Set();
  int count = 0;
  for (const TSetPair& pair : set.pairs) count = std::max(count, pair.pool);
  std::vector<std::pair<QString, int>> files;
  std::set<QString> names;
  QStringList existing;
  for (int pool = 1; pool <= count; ++pool) {
    if (PoolOrderOligos(set, pool).empty()) continue;
    QString name = PathFromBytes(PoolOrderFileName(set, pool));
    // Two pool names may sanitise to one file name.
    if (!names.insert(name).second) name = QStringLiteral("pool_%1.csv").arg(pool);
    const QString path = QDir(folder).filePath(name);
    if (QFileInfo::exists(path)) existing << name;
    files.emplace_back(path, pool);
  }
  if (files.empty()) {
    m_services.Prompt().Error(QStringLiteral("No pair has a pool: there is nothing to order."));
    return false;
  }
  // One question lists all files that would be replaced; declining writes none.
  if (!existing.isEmpty() &&
      m_services.Prompt().AskOkCancel(QStringLiteral("Replace %1 in %2?")
                                          .arg(existing.join(QStringLiteral(", ")),
                                               QDir::toNativeSeparators(folder))) != TPromptAnswer::Ok)
    return false;
  // Stops at the first failed write. Files already written stay, and each write is atomic, so no
  // file is left half written.
  for (const auto& [path, pool] : files) {
    try {
      WriteFileAtomically(PathToBytes(path), OrderSheetCsv(PoolOrderOligos(set, pool)));
    } catch (const TFileError& e) {
      m_services.Prompt().Error(QStringLiteral("Cannot write %1: %2").arg(path, Latin1(e.Reason())));
      return false;
    }
  }
  m_status->setText(
      QStringLiteral("Wrote %1 order files to %2.").arg(files.size()).arg(QDir::toNativeSeparators(folder)));
  return true;
}

}  // namespace vardelo
