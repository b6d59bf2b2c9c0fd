#include "tilewindow/tileform.h"

#include <utility>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "fileio/fileerror.h"
#include "fileio/fileio.h"
#include "guikit/backgroundjob.h"
#include "guikit/latin1.h"
#include "guikit/pathbytes.h"
#include "guikit/prompt.h"
#include "tile/tileoutputs.h"
#include "tilewindow/tilerun.h"
#include "tilewindow/tileservices.h"

namespace vardelo {

namespace {

QSpinBox* NewSpin(const char* name, int low, int high, const QString& suffix = {}) {
  auto* spin = new QSpinBox;
  spin->setObjectName(QLatin1String(name));
  spin->setRange(low, high);
  spin->setSuffix(suffix);
  return spin;
}

// The names in the report follow the prefix the walk was given; the files take the one chosen now.
TTileScheme Renamed(TTileScheme scheme, const std::string& from, const std::string& to) {
  const auto rename = [&](std::string& name) {
    if (from != to && name.compare(0, from.size(), from) == 0) name = to + name.substr(from.size());
  };
  for (TPoolCell& cell : scheme.WorstCells) {
    rename(cell.First);
    rename(cell.Second);
  }
  for (TExtraProduct& product : scheme.ExtraProducts) {
    rename(product.Forward);
    rename(product.Reverse);
  }
  return scheme;
}

// A file name chosen with one of the scheme's extensions stands for its prefix.
QString WithoutExtension(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  for (const char* known : {"bed", "tsv", "csv", "txt"}) {
    if (suffix == QLatin1String(known)) return path.left(path.size() - suffix.size() - 1);
  }
  return path;
}

}  // namespace

TTileForm::TTileForm(TTileServices& services, TInputSource input, const QString& documentName,
                     QWidget* parent)
    : QDialog(parent), m_services(services), m_input(std::move(input)), m_job(new TBackgroundJob(this)) {
  setObjectName(QStringLiteral("TileForm"));
  connect(m_job, &TBackgroundJob::Progressed, this, &TTileForm::OnProgress);
  connect(m_job, &TBackgroundJob::Finished, this, [this] { OnFinished({}); });
  connect(m_job, &TBackgroundJob::Failed, this, &TTileForm::OnFinished);
  SetDocumentName(documentName);
  BuildLayout();
  ShowChoices(m_services.ReadChoices());
}

TTileForm::~TTileForm() { m_job->StopAndWait(); }

void TTileForm::BuildLayout() {
  m_ampliconMin = NewSpin("SpinAmpliconMin", 40, 100000, QStringLiteral(" bp"));
  m_ampliconMax = NewSpin("SpinAmpliconMax", 40, 100000, QStringLiteral(" bp"));
  m_overlap = NewSpin("SpinOverlap", 0, 100000, QStringLiteral(" bases"));
  m_pools = NewSpin("SpinPools", 1, 99);
  m_genomes = new QLineEdit;
  m_genomes->setObjectName(QStringLiteral("EditGenomes"));
  m_genomes->setPlaceholderText(QStringLiteral("none"));
  m_background = new QLineEdit;
  m_background->setObjectName(QStringLiteral("EditBackground"));
  m_background->setPlaceholderText(QStringLiteral("none"));

  auto* lengths = new QHBoxLayout;
  lengths->addWidget(m_ampliconMin);
  lengths->addWidget(new QLabel(QStringLiteral("to")));
  lengths->addWidget(m_ampliconMax);
  lengths->addStretch(1);
  const auto fileRow = [this](QLineEdit* edit, const char* buttonName, const QString& title) {
    auto* button = new QPushButton(QStringLiteral("..."));
    button->setObjectName(QLatin1String(buttonName));
    button->setMaximumWidth(32);
    connect(button, &QPushButton::clicked, this, [this, edit, title] {
      const QString path = m_services.AskFastaFile(title);
      if (!path.isEmpty()) edit->setText(path);
    });
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(button);
    return row;
  };
  auto* form = new QFormLayout;
  const auto addRow = [form](const char* caption, QWidget* buddy, auto field) {
    auto* label = new QLabel(QLatin1String(caption));
    label->setBuddy(buddy);
    form->addRow(label, field);
  };
  addRow("&Amplicon length (primers included):", m_ampliconMin, lengths);
  addRow("&Overlap of neighbouring inserts:", m_overlap, m_overlap);
  addRow("&Pools:", m_pools, m_pools);
  addRow("&Variant genomes (optional):", m_genomes,
         fileRow(m_genomes, "BtnGenomes", QStringLiteral("Variant genomes")));
  addRow("&Host background (optional):", m_background,
         fileRow(m_background, "BtnBackground", QStringLiteral("Host genome")));

  m_runButton = new QPushButton(QStringLiteral("&Run"));
  m_runButton->setObjectName(QStringLiteral("BtnRun"));
  m_runButton->setDefault(true);
  m_stopButton = new QPushButton(QStringLiteral("&Stop"));
  m_stopButton->setObjectName(QStringLiteral("BtnStop"));
  m_exportButton = new QPushButton(QStringLiteral("&Export..."));
  m_exportButton->setObjectName(QStringLiteral("BtnExport"));
  m_exportButton->setToolTip(
      QStringLiteral("Write the primer BED, amplicon BED, table, one order sheet per pool and the report"));
  auto* close = new QPushButton(QStringLiteral("&Close"));
  close->setObjectName(QStringLiteral("BtnClose"));
  m_progress = new QProgressBar;
  m_progress->setObjectName(QStringLiteral("TileProgress"));
  m_progress->setRange(0, 1000);
  m_progress->setTextVisible(false);
  m_status = new QLabel;
  m_status->setObjectName(QStringLiteral("TileStatus"));
  m_status->setWordWrap(true);
  m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_status->setText(
      QStringLiteral("Run walks the whole sequence; the scheme appears under the graph, where "
                     "a click on an amplicon places its primers."));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_runButton);
  buttons->addWidget(m_stopButton);
  buttons->addWidget(m_progress, 1);
  buttons->addWidget(m_exportButton);
  buttons->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  layout->addWidget(m_status);

  connect(m_runButton, &QPushButton::clicked, this, &TTileForm::Run);
  connect(m_stopButton, &QPushButton::clicked, this, &TTileForm::Stop);
  connect(m_exportButton, &QPushButton::clicked, this, &TTileForm::Export);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  SetRunning(false);
  resize(560, sizeHint().height());
}

void TTileForm::SetDocumentName(const QString& documentName) {
  setWindowTitle(QStringLiteral("Tile - ") + documentName);
}

void TTileForm::ShowChoices(const TTileChoices& choices) {
  m_ampliconMin->setValue(choices.Settings.AmpliconMin);
  m_ampliconMax->setValue(choices.Settings.AmpliconMax);
  m_overlap->setValue(choices.Settings.Overlap);
  m_pools->setValue(choices.Settings.Pools);
  m_genomes->setText(PathFromBytes(choices.Genomes));
  m_background->setText(PathFromBytes(choices.Background));
}

TTileChoices TTileForm::Choices() const {
  // The bounds are not shown: they come from the configuration as the command line reads them.
  TTileChoices choices = m_services.ReadChoices();
  choices.Settings.AmpliconMin = m_ampliconMin->value();
  choices.Settings.AmpliconMax = m_ampliconMax->value();
  choices.Settings.Overlap = m_overlap->value();
  choices.Settings.Pools = m_pools->value();
  choices.Genomes = PathToBytes(m_genomes->text().trimmed());
  choices.Background = PathToBytes(m_background->text().trimmed());
  return choices;
}

bool TTileForm::IsRunning() const { return m_job->Running(); }

void TTileForm::SetRunning(bool running) {
  m_runButton->setEnabled(!running);
  m_stopButton->setEnabled(running);
  m_exportButton->setEnabled(!running && m_scheme != nullptr);
  for (QWidget* field : std::initializer_list<QWidget*>{m_ampliconMin, m_ampliconMax, m_overlap, m_pools,
                                                        m_genomes, m_background})
    field->setEnabled(!running);
  if (!running) m_progress->setValue(0);
}

void TTileForm::Run() {
  if (IsRunning()) return;
  const TTileChoices choices = Choices();
  if (choices.Settings.AmpliconMin > choices.Settings.AmpliconMax) {
    m_services.Prompt().Error(QStringLiteral("The shortest amplicon is longer than the longest."));
    return;
  }
  TTileInput input = m_input();
  if (input.Reference.empty()) {
    m_services.Prompt().Error(QStringLiteral("There is no sequence to tile."));
    return;
  }
  input.Settings = choices.Settings;
  if (const auto problem = TileSettingsProblem(input.Settings, input.Params.PrimerHighestLength)) {
    m_services.Prompt().Error(Latin1(*problem));
    return;
  }
  try {
    m_services.WriteChoices(choices);
  } catch (const TFileError& error) {
    // Not remembering the settings is no reason to refuse the walk.
    m_status->setText(QStringLiteral("The settings were not saved: ") + Latin1(error.what()));
  }
  m_discardRun = false;
  m_run = std::make_shared<TTileRun>(std::move(input), choices.Genomes, choices.Background);
  SetRunning(true);
  m_status->setText(QStringLiteral("Walking the sequence..."));
  const std::shared_ptr<TTileRun> run = m_run;
  TBackgroundJob* job = m_job;
  job->Start([run, job] { run->Run([job] { job->Changed(); }); }, [run] { run->Stop(); });
}

void TTileForm::Stop() {
  if (IsRunning()) m_job->RequestStop();
}

void TTileForm::ClearScheme() {
  const bool running = IsRunning();
  if (running) {
    m_discardRun = true;
    m_job->RequestStop();
  }
  if (!m_scheme && !running) return;
  const bool hadScheme = m_scheme != nullptr;
  m_scheme.reset();
  SetRunning(running);
  m_status->setText(QStringLiteral("The sequence was edited: the scheme no longer fits it. Run again."));
  if (hadScheme) emit SchemeChanged();
}

void TTileForm::OnProgress() {
  if (!m_run || m_run->Total() <= 0) return;
  m_progress->setValue(int(1000 * m_run->Done() / m_run->Total()));
  m_status->setText(
      QStringLiteral("Walking the sequence: %1 of %2 bases...")
          .arg(QLocale().toString(qlonglong(m_run->Done())), QLocale().toString(qlonglong(m_run->Total()))));
}

void TTileForm::OnFinished(const QString& failure) {
  const std::shared_ptr<TTileRun> run = std::move(m_run);
  const bool discard = std::exchange(m_discardRun, false);
  if (!failure.isEmpty()) {
    SetRunning(false);
    m_status->setText(QStringLiteral("The walk failed."));
    m_services.Prompt().Error(QStringLiteral("Tile failed: ") + failure);
  } else if (discard) {
    SetRunning(false);
  } else if (!run || run->Stopped() || m_job->StopRequested()) {
    SetRunning(false);
    m_status->setText(m_scheme ? QStringLiteral("Stopped: the previous scheme is kept.")
                               : QStringLiteral("Stopped."));
  } else {
    m_scheme = std::make_shared<const TTileScheme>(std::move(run->Scheme()));
    m_seconds = run->Seconds();
    m_namePrefix = run->NamePrefix();
    SetRunning(false);
    ShowSummary();
    emit SchemeChanged();
  }
  emit RunEnded();
}

void TTileForm::ShowSummary() {
  const TTileScheme& s = *m_scheme;
  const double covered = s.Length > 0 ? 100.0 * double(CoveredBases(s)) / double(s.Length) : 0.0;
  const TLengthFigures lengths = AmpliconLengths(s);
  QString text = QStringLiteral("%1 amplicons in %2 pools (%3-%4 bp), %5 % of the sequence inside inserts, ")
                     .arg(s.Amplicons.size())
                     .arg(s.Pools)
                     .arg(lengths.Shortest)
                     .arg(lengths.Longest)
                     .arg(covered, 0, 'f', 1);
  text += s.Gaps.empty() ? QStringLiteral("no gap") : QStringLiteral("%1 gaps").arg(s.Gaps.size());
  text += QStringLiteral(", %1 s.").arg(m_seconds, 0, 'f', 1);
  for (std::size_t pool = 0; pool < s.WorstCells.size(); ++pool) {
    const TPoolCell& cell = s.WorstCells[pool];
    if (cell.DeltaG < 0)
      text += QStringLiteral("\nPool %1: worst dimer %2 kcal/mol (%3 with %4).")
                  .arg(pool + 1)
                  .arg(double(cell.DeltaG), 0, 'f', 2)
                  .arg(Latin1(cell.First), Latin1(cell.Second));
  }
  m_status->setText(text);
}

void TTileForm::Export() {
  if (!m_scheme) return;
  const QString prefix = m_services.AskExportPrefix(Latin1(m_namePrefix));
  if (!prefix.isEmpty()) ExportTo(prefix);
}

bool TTileForm::ExportTo(const QString& chosen) {
  if (!m_scheme) return false;
  const QString prefix = WithoutExtension(chosen);
  const std::string name = PathToBytes(QFileInfo(prefix).fileName());
  const auto files = TileFiles(Renamed(*m_scheme, m_namePrefix, name), PathToBytes(prefix), m_seconds);
  QStringList existing;
  for (const auto& file : files) {
    if (QFileInfo::exists(PathFromBytes(file.first)))
      existing << QFileInfo(PathFromBytes(file.first)).fileName();
  }
  if (!existing.isEmpty() &&
      m_services.Prompt().AskOkCancel(QStringLiteral("Replace %1 in %2?")
                                          .arg(existing.join(QStringLiteral(", ")),
                                               QDir::toNativeSeparators(QFileInfo(prefix).absolutePath()))) !=
          TPromptAnswer::Ok)
    return false;
  for (const auto& [path, text] : files) {
    try {
      WriteFileAtomically(path, text);
    } catch (const TFileError& error) {
      m_services.Prompt().Error(QStringLiteral("Cannot write %1").arg(Latin1(error.what())));
      return false;
    }
  }
  m_status->setText(QStringLiteral("Wrote %1 files to %2.")
                        .arg(files.size())
                        .arg(QDir::toNativeSeparators(QFileInfo(prefix).absolutePath())));
  return true;
}

}  // namespace vardelo
