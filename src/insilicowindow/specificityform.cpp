#include "insilicowindow/specificityform.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStringList>
#include <QTableView>
#include <QVBoxLayout>

#include "core/nucleotides.h"
#include "guikit/backgroundjob.h"
#include "guikit/latin1.h"
#include "guikit/pathbytes.h"
#include "guikit/prompt.h"
#include "insilicowindow/productmodel.h"
#include "insilicowindow/sitemodel.h"
#include "insilicowindow/specificityrun.h"
#include "insilicowindow/specificityservices.h"
#include "insilicowindow/specificitytexts.h"

namespace vardelo {

namespace {

QTableView* NewTable(const QString& name, QAbstractItemModel* model) {
  auto* view = new QTableView;
  view->setObjectName(name);
  view->setModel(model);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setAlternatingRowColors(true);
  view->verticalHeader()->setVisible(false);
  view->horizontalHeader()->setStretchLastSection(true);
  return view;
}

// What the window checks and under which rules, from what it was asked.
QString PairText(const TSpecificityCheck& check) {
  QStringList primers;
  for (const TInSilicoPrimer& primer : check.Primers)
    primers << QStringLiteral("%1 5'-%2-3'").arg(Latin1(primer.Name), Latin1(primer.Sequence));
  return primers.join(QStringLiteral(", ")) + QStringLiteral(" in ") +
         QFileInfo(PathFromBytes(check.Genome)).fileName();
}

QString RulesText(const TBindingRules& rules) {
  QStringList lines;
  for (const TRuleText& rule : DescribeBindingRules(rules,
                                                    "\xB0"
                                                    "C"))
    lines << Latin1(rule.Label) + QStringLiteral(": ") + Latin1(rule.Value);
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

TSpecificityForm::TSpecificityForm(TSpecificityServices& services, const QString& documentName,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_services(services),
      m_job(new TBackgroundJob(this)),
      m_products(new TProductModel(this)),
      m_sites(new TSiteModel(this)) {
  setObjectName(QStringLiteral("SpecificityForm"));
  SetDocumentName(documentName);
  BuildLayout();
  QString genome = m_services.RememberedGenome();
  if (genome.isEmpty()) genome = PathFromBytes(m_services.Request().SearchGenome);
  m_genome->setText(genome);
  connect(m_job, &TBackgroundJob::Progressed, this, &TSpecificityForm::OnProgress);
  connect(m_job, &TBackgroundJob::Finished, this, &TSpecificityForm::OnFinished);
  connect(m_job, &TBackgroundJob::Failed, this, &TSpecificityForm::OnFailed);
  resize(980, 640);
}

TSpecificityForm::~TSpecificityForm() { m_job->StopAndWait(); }

void TSpecificityForm::BuildLayout() {
  m_genome = new QLineEdit;
  m_genome->setObjectName(QStringLiteral("GenomeEdit"));
  m_genome->setPlaceholderText(QStringLiteral("genome FASTA (.fa, .fa.gz)"));
  m_browse = new QPushButton(QStringLiteral("&Browse..."));
  m_browse->setObjectName(QStringLiteral("BrowseButton"));
  m_check = new QPushButton(QStringLiteral("&Check"));
  m_check->setObjectName(QStringLiteral("CheckButton"));
  m_check->setToolTip(QStringLiteral("Find every product of the document's pair in the genome"));
  m_stop = new QPushButton(QStringLiteral("&Stop"));
  m_stop->setObjectName(QStringLiteral("StopButton"));
  m_progress = new QProgressBar;
  m_progress->setObjectName(QStringLiteral("SpecificityProgress"));
  m_progress->setRange(0, 100);
  m_progress->setMaximumWidth(200);
  m_status = new QLabel;
  m_status->setObjectName(QStringLiteral("SpecificityStatus"));
  m_status->setWordWrap(true);
  m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_pair = new QLabel;
  m_pair->setObjectName(QStringLiteral("SpecificityPair"));
  m_pair->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel(QStringLiteral("Genome:")));
  bar->addWidget(m_genome, 1);
  bar->addWidget(m_browse);
  bar->addWidget(m_check);
  bar->addWidget(m_stop);
  auto* state = new QHBoxLayout;
  state->addWidget(m_progress);
  state->addWidget(m_status, 1);

  m_productView = NewTable(QStringLiteral("ProductTable"), m_products);
  m_productView->setSelectionMode(QAbstractItemView::SingleSelection);
  m_siteView = NewTable(QStringLiteral("SiteTable"), m_sites);
  m_siteView->setWordWrap(false);
  // Three lines of the alignment in every row, so that long lists need no measuring.
  const QFontMetrics fixed(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_siteView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_siteView->verticalHeader()->setDefaultSectionSize(3 * fixed.lineSpacing() + 8);
  auto* split = new QSplitter(Qt::Vertical);
  split->addWidget(m_productView);
  split->addWidget(m_siteView);
  split->setSizes({220, 360});

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addLayout(state);
  layout->addWidget(m_pair);
  layout->addWidget(split, 1);

  connect(m_browse, &QPushButton::clicked, this, &TSpecificityForm::Browse);
  connect(m_check, &QPushButton::clicked, this, &TSpecificityForm::Check);
  connect(m_genome, &QLineEdit::returnPressed, this, &TSpecificityForm::Check);
  connect(m_stop, &QPushButton::clicked, this, &TSpecificityForm::Stop);
  connect(m_productView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TSpecificityForm::SelectProductSites);
  SetRunning(false);
}

void TSpecificityForm::SetDocumentName(const QString& documentName) {
  setWindowTitle(QStringLiteral("Check specificity - ") + documentName);
}

bool TSpecificityForm::IsRunning() const { return m_job->Running(); }

void TSpecificityForm::Stop() { m_job->RequestStop(); }

void TSpecificityForm::Browse() {
  if (IsRunning()) return;
  const QString path = m_services.AskGenomeFile(m_genome->text());
  if (path.isEmpty()) return;
  m_genome->setText(path);
  Check();
}

void TSpecificityForm::CheckWhenGenomeKnown() {
  if (!m_genome->text().trimmed().isEmpty()) {
    Check();
  } else if (!IsRunning()) {
    m_status->setText(QStringLiteral("Choose the genome FASTA file to check the pair against."));
  }
}

void TSpecificityForm::Check() {
  if (IsRunning()) return;
  const TSpecificityRequest request = m_services.Request();
  TPrompt& prompt = m_services.Prompt();
  if (request.Upper.empty() || request.Lower.empty()) {
    prompt.Error(QStringLiteral("Place an upper and a lower primer to check their specificity."));
    return;
  }
  TSpecificityCheck check{PathToBytes(m_genome->text().trimmed()),
                          {{"upper", request.Upper}, {"lower", request.Lower}},
                          request.Rules,
                          request.Conditions,
                          {}};
  std::optional<std::string> problem = CheckBindingRules(check.Rules);
  for (TInSilicoPrimer& primer : check.Primers) {
    for (char& c : primer.Sequence) c = AsciiUpper(c);
    if (!problem) problem = PrimerProblem(primer, check.Rules.SeedLength);
  }
  if (!problem && check.Genome.empty()) problem = "Choose a genome FASTA file to check the pair against.";
  if (!problem) problem = GenomeFileProblem(check.Genome);
  if (problem) {
    prompt.Error(QString::fromLocal8Bit(problem->c_str()));
    return;
  }
  m_run = std::make_shared<TSpecificityRun>(std::move(check));
  SetRunning(true);
  m_status->setText(QStringLiteral("Reading %1...").arg(QFileInfo(m_genome->text().trimmed()).fileName()));
  const std::shared_ptr<TSpecificityRun> run = m_run;
  TBackgroundJob* job = m_job;
  m_job->Start([run, job] { run->Run([job] { job->Changed(); }); }, [run] { run->Stop(); });
}

void TSpecificityForm::OnProgress() {
  if (m_run) m_progress->setValue(m_run->Percent());
}

void TSpecificityForm::OnFinished() {
  const std::shared_ptr<TSpecificityRun> run = std::move(m_run);
  SetRunning(false);
  if (run) {
    auto check = std::make_shared<const TSpecificityCheck>(run->Check());
    m_services.RememberGenome(PathFromBytes(check->Genome));
    Show(std::move(check));
  }
  emit CheckEnded();
}

void TSpecificityForm::OnFailed(const QString& message) {
  m_run.reset();
  SetRunning(false);
  m_status->setText(m_shown ? CheckSummary(*m_shown) : QString());
  m_services.Prompt().Error(message);
  emit CheckEnded();
}

void TSpecificityForm::Show(std::shared_ptr<const TSpecificityCheck> check) {
  m_shown = std::move(check);
  m_products->SetCheck(m_shown);
  m_sites->SetCheck(m_shown);
  m_status->setText(CheckSummary(*m_shown));
  m_pair->setText(PairText(*m_shown));
  m_pair->setToolTip(RulesText(m_shown->Rules));
  m_productView->resizeColumnsToContents();
  m_siteView->resizeColumnsToContents();
  if (m_products->rowCount() > 0) m_productView->selectRow(0);
}

void TSpecificityForm::SelectProductSites() {
  const int product = m_productView->currentIndex().row();
  if (product < 0) return;
  const int first = TSiteModel::FirstRowOfProduct(product);
  const QItemSelection rows(m_sites->index(first, 0), m_sites->index(first + 1, m_sites->columnCount() - 1));
  m_siteView->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
  m_siteView->scrollTo(m_sites->index(first, 0), QAbstractItemView::PositionAtTop);
}

void TSpecificityForm::SetRunning(bool running) {
  m_check->setEnabled(!running);
  m_browse->setEnabled(!running);
  m_genome->setReadOnly(running);
  m_stop->setEnabled(running);
  m_progress->setVisible(running);
  if (running) m_progress->setValue(0);
}

}  // namespace vardelo
