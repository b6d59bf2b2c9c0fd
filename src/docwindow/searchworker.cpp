#include "docwindow/searchworker.h"

#include <chrono>

#include <QDate>
#include <QLocale>
#include <QTime>

#include "docwindow/searchprogressform.h"
#include "search/primerwizard.h"
#include "search/searchadvisor.h"
#include "search/searchlog.h"

namespace vardelo {

namespace {
QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }
}  // namespace

TSearchWorker::TSearchWorker(TSearchProgressForm* progress, TSearchLog* log, QObject* parent)
    : QObject(parent), m_progress(progress), m_log(log), m_backlog(std::chrono::milliseconds(33)) {}

TSearchWorker::~TSearchWorker() { StopAndWait(); }

void TSearchWorker::Start(TSearchInput input, TPrimerPairList& pairs) {
  TSearchReuse keep;
  keep.KeepVerdictBytes = kAdviceVerdictBytes;
  auto wizard = std::make_shared<TPrimerWizard>(std::move(input), pairs, this, std::move(keep));
  if (m_progress) m_progress->AddLines(wizard->CreationLines());
  m_started = true;
  m_search = wizard;
  m_runner.Start(std::move(wizard), [this](bool) {
    m_ended.store(true);
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (m_silenced) return;
          m_runner.Wait();
          ShowQueued();
          emit Finished();
        },
        Qt::QueuedConnection);
  });
}

void TSearchWorker::RequestStop() {
  if (m_stopRequested.exchange(true)) return;
  m_runner.RequestStop();
  // The phases that finished before the stop keep their log blocks.
  for (const TSearchHandOff& handOff : m_backlog.Close())
    if (handOff.Kind == TSearchHandOff::TKind::Logged) WriteLog(handOff.Report);
}

void TSearchWorker::StopAndWait() {
  m_silenced = true;
  RequestStop();
  if (m_started) m_runner.Wait();
}

void TSearchWorker::ScheduleShow() {
  // Queued, never blocking: a take that arrives after this object is gone is dropped by Qt.
  QMetaObject::invokeMethod(
      this, [this] { ShowQueued(); }, Qt::QueuedConnection);
}

void TSearchWorker::ShowQueued() {
  if (m_stopRequested.load()) return;
  const std::vector<TSearchHandOff> handOffs = m_backlog.Take();
  if (handOffs.empty()) return;
  for (const TSearchHandOff& handOff : handOffs) Apply(handOff);
  emit Progressed();
}

void TSearchWorker::Apply(const TSearchHandOff& handOff) {
  using TKind = TSearchHandOff::TKind;
  if (handOff.Kind == TKind::Logged) {
    WriteLog(handOff.Report);
    return;
  }
  if (!m_progress) return;
  switch (handOff.Kind) {
    case TKind::PhaseStarted:
      m_progress->PhaseStarted(handOff.Range, Latin1(handOff.Text));
      break;
    case TKind::Stepped:
      m_progress->ProgressStepped(Latin1(handOff.Text), handOff.Steps);
      break;
    case TKind::PhaseEnded:
      m_progress->PhaseEnded(Latin1(handOff.Text));
      break;
    case TKind::Logged:
      break;
  }
}

void TSearchWorker::WriteLog(const TSearchReport& report) {
  if (!m_log) return;
  const QLocale locale = QLocale::system();
  const QByteArray date = locale.toString(QDate::currentDate(), QLocale::ShortFormat).toLatin1();
  const QByteArray time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss")).toLatin1();
  m_log->WriteReport(report, date.toStdString(), time.toStdString());
}

void TSearchWorker::PhaseStarted(std::int32_t range, const std::string& heading) {
  if (m_backlog.AddPhaseStarted(range, heading)) ScheduleShow();
}

void TSearchWorker::ProgressStepped(const std::string& line) {
  if (m_backlog.AddStep(line)) ScheduleShow();
}

void TSearchWorker::PhaseEnded(const std::string& line) {
  if (m_backlog.AddPhaseEnded(line)) ScheduleShow();
}

void TSearchWorker::PhaseLogged(const TSearchReport& report) {
  if (m_backlog.AddLogged(report)) ScheduleShow();
}

}  // namespace vardelo
