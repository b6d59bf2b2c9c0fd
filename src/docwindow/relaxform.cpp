/*
 * Implements the relax dialog. The constructor builds a status line, a progress bar with Stop, a
 * six-column table and a hint label, then starts a TSearchAdvisor on a TBackgroundJob. Progress
 * reaches the bar through the job's Progressed signal. Finished and Failed both end in JobEnded,
 * which shows either the advice or the failure and then emits Ended. Each advice row has an Apply
 * button that hands its key and value to the apply callback. ShowApplied then compares every row
 * with the current values and disables the rows already in force.
 */
#include "docwindow/relaxform.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "search/searchadvisor.h"
#include "settings/profilevalues.h"
#include "settings/searchparameters.h"

namespace vardelo {

namespace {

// Positive counts get a leading +, so 3 shows +3 and 0 shows 0; negative numbers already carry
// their sign.
QString Signed(std::int64_t n) { return (n > 0 ? QStringLiteral("+") : QString()) + QString::number(n); }

// Captions, groups and units are Latin-1 bytes and are converted to QString as such.
QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

// "Melting temperature: 65 -> 66 °C", or "GC%: off": the caption of the field's row, after its
// group's name when another row has the same caption.
QString ChangeText(const TRelaxation& change) {
  const auto table = TSearchParameters::Table();
  // The walk back below steps through Table() from Info's entry and stops at the first entry, so
  // Info must return an element of that same table.
  const TParamInfo& info = TSearchParameters::Info(change.Key);
  // The second field of a pair has its row's caption.
  const TParamInfo* row = &info;
  while (row != table.data() && row->Caption.empty()) --row;
  QString text = Latin1(row->Caption);
  // If any other entry has the same caption, the group name is put in front of it: "Group,
  // Caption".
  if (std::any_of(table.begin(), table.end(),
                  [&](const TParamInfo& other) { return &other != row && other.Caption == row->Caption; })) {
    text = Latin1(info.Group).trimmed() + QStringLiteral(", ") + text;
  }
  // A non-numeric field is an option; relaxing it switches it off, so no values are shown.
  if (!info.IsNumeric()) return text + QStringLiteral(": off");
  const auto shown = [&](double value) {
    return QString::fromStdString(FormatFixed(value, info.Decimals, '.'));
  };
  // trimmed drops the trailing space left over when the unit is empty.
  return (text + QStringLiteral(": ") + shown(change.From) + QStringLiteral(" -> ") + shown(change.To) +
          QStringLiteral(" ") + Latin1(info.Unit))
      .trimmed();
}

}  // namespace

TRelaxForm::TRelaxForm(TSearchInput input, std::shared_ptr<const TPrimerWizard> search, TApply apply,
                       TCurrent current, QWidget* parent)
    : QDialog(parent),
      m_apply(std::move(apply)),
      m_current(std::move(current)),
      m_sequenceLength(std::int64_t(input.Sequence.size())) {
  setObjectName(QStringLiteral("RelaxForm"));
  setWindowTitle(QStringLiteral("What to relax"));
  m_status = new QLabel(QStringLiteral("Searching with each criterion relaxed..."), this);
  m_progress = new QProgressBar(this);
  // A 0..0 range shows a busy bar until ShowProgress learns the total.
  m_progress->setRange(0, 0);
  m_stop = new QPushButton(QStringLiteral("Stop"), this);
  m_stop->setObjectName(QStringLiteral("BtnStop"));
  m_table = new QTableWidget(0, 6, this);
  m_table->setHorizontalHeaderLabels({QStringLiteral("Relax"), QStringLiteral("Upper"),
                                      QStringLiteral("Lower"), QStringLiteral("Pairs"),
                                      QStringLiteral("Note"), QString()});
  m_table->verticalHeader()->hide();
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionMode(QAbstractItemView::NoSelection);
  // The table and hint stay hidden until the advice has finished.
  m_table->hide();
  m_hint = new QLabel(this);
  m_hint->setWordWrap(true);
  m_hint->hide();
  auto* progressRow = new QHBoxLayout;
  progressRow->addWidget(m_progress, 1);
  progressRow->addWidget(m_stop);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_status);
  layout->addLayout(progressRow);
  layout->addWidget(m_table, 1);
  layout->addWidget(m_hint);
  resize(800, 440);
  connect(m_stop, &QPushButton::clicked, this, &TRelaxForm::Stop);

  // Read before input is moved into the advisor.
  const int threads = input.Threads;  // the cores the search may use
  m_advisor = std::make_unique<TSearchAdvisor>(std::move(input), threads);
  m_advisor->Follow(std::move(search));
  // The advisor's progress reaches the window only through the job's Progressed signal.
  m_advisor->OnProgress([this] { m_job.Changed(); });
  connect(&m_job, &TBackgroundJob::Progressed, this, &TRelaxForm::ShowProgress);
  connect(&m_job, &TBackgroundJob::Finished, this, [this] { JobEnded({}); });
  connect(&m_job, &TBackgroundJob::Failed, this, &TRelaxForm::JobEnded);
  // The first function runs the advice and records whether it completed. The second is how the job
  // asks the advisor to stop.
  m_job.Start([this] { m_completed = m_advisor->Run(); }, [this] { m_advisor->RequestStop(); });
}

const std::vector<TRelaxAdvice>& TRelaxForm::Advice() const {
  static const std::vector<TRelaxAdvice> kNone;
  // While the advice is running, or after a stop or failure, the result is a static empty list, so
  // the returned reference always stays valid.
  return !Running() && m_completed ? m_advisor->Advice() : kNone;
}

void TRelaxForm::Stop() {
  // Once the advice has ended there is nothing to stop, and no second Ended is emitted.
  if (!Running()) return;
  // Returns once the background work has ended, so m_completed and the advisor are no longer
  // touched by it.
  m_job.StopAndWait();
  m_stop->setEnabled(false);
  m_stop->hide();
  m_progress->hide();
  m_status->setText(QStringLiteral("Stopped."));
  emit Ended();
}

void TRelaxForm::ShowApplied() {
  if (!m_current) return;
  const auto& advice = Advice();
  for (int row = 0; row < int(advice.size()) && row < m_table->rowCount(); ++row) {
    auto* apply = qobject_cast<QPushButton*>(m_table->cellWidget(row, 5));
    if (!apply) continue;
    const TRelaxation& change = advice[std::size_t(row)].Change;
    // A row counts as applied when the current value is within 1e-9 of the advised one; the small
    // margin absorbs floating-point noise.
    const bool applied = std::abs(m_current(change.Key) - change.To) < 1e-9;
    apply->setText(applied ? QStringLiteral("Applied") : QStringLiteral("Apply"));
    apply->setEnabled(!applied);
  }
}

void TRelaxForm::ShowProgress() {
  // Until the advisor knows its total, the bar stays in busy mode.
  if (m_advisor->Total() <= 0) return;
  m_progress->setRange(0, m_advisor->Total());
  m_progress->setValue(m_advisor->Done());
}

void TRelaxForm::JobEnded(const QString& failure) {
  m_stop->setEnabled(false);
  m_stop->hide();
  m_progress->hide();
  if (m_completed) {
    ShowAdvice();
  } else {
    // A failure message from the job is shown first, then the advisor's own error. With neither,
    // the advice is taken as stopped.
    const QString error = failure.isEmpty() ? QString::fromStdString(m_advisor->Error()) : failure;
    m_status->setText(error.isEmpty() ? QStringLiteral("Stopped.")
                                      : QStringLiteral("The advice failed: %1").arg(error));
  }
  emit Ended();
}

void TRelaxForm::ShowAdvice() {
  const auto& advice = m_advisor->Advice();
  m_status->setText(advice.empty()
                        ? QStringLiteral("No criterion discarded candidates or pairs.")
                        : QStringLiteral("Gained with one criterion relaxed alone, most pairs first:"));
  m_table->setRowCount(int(advice.size()));
  for (int row = 0; row < int(advice.size()); ++row) {
    const TRelaxAdvice& a = advice[std::size_t(row)];
    auto* change = new QTableWidgetItem(ChangeText(a.Change));
    change->setToolTip(change->text());
    m_table->setItem(row, 0, change);
    // Columns 1 to 3 are the gains in upper candidates, lower candidates and pairs.
    const std::int64_t figures[] = {a.Upper, a.Lower, a.Pairs};
    for (int column = 1; column <= 3; ++column) {
      auto* item = new QTableWidgetItem(Signed(figures[column - 1]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      m_table->setItem(row, column, item);
    }
    m_table->setItem(row, 4,
                     new QTableWidgetItem(a.Capped ? QStringLiteral("count limit reached") : QString()));
    auto* apply = new QPushButton(QStringLiteral("Apply"), m_table);
    apply->setObjectName(QStringLiteral("BtnApply%1").arg(row));
    const std::string_view key = a.Change.Key;
    const double to = a.Change.To;
    // Key and value are captured by value. After applying, every row is checked again, so the
    // clicked row shows Applied.
    connect(apply, &QPushButton::clicked, this, [this, key, to] {
      if (m_apply) m_apply(key, to);
      ShowApplied();
    });
    m_table->setCellWidget(row, 5, apply);
  }
  // The change takes the room left; the note column is there only when a row has a note.
  QHeaderView* header = m_table->horizontalHeader();
  // Every column fits its contents, except the change column, which takes the room that is left.
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  const bool notes =
      std::any_of(advice.begin(), advice.end(), [](const TRelaxAdvice& a) { return a.Capped; });
  m_table->setColumnHidden(4, !notes);
  m_table->setVisible(!advice.empty());
  ShowApplied();
  // The uniqueness hint is optional and is shown below the table only when the advisor gives one.
  if (m_advisor->Hint()) {
    m_hint->setText(QString::fromStdString(UniquenessHintText(*m_advisor->Hint(), m_sequenceLength)));
    m_hint->show();
  }
}

}  // namespace vardelo
