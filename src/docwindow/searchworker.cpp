#include "docwindow/searchworker.h"

#include <exception>
#include <stdexcept>

#include <QDate>
#include <QLocale>
#include <QTime>

#include "docwindow/searchprogressform.h"
#include "search/primerwizard.h"
#include "search/searchadvisor.h"
#include "search/searchlog.h"
#include "search/searchrunner.h"

namespace vardelo {

namespace {
QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }
}  // namespace

TSearchWorker::TSearchWorker(TSearchProgressForm* progress, TSearchLog* log, QObject* parent)
    : QObject(parent), m_progress(progress), m_log(log) {
  connect(&m_job, &TBackgroundJob::Progressed, this, &TSearchWorker::ShowQueued);
  connect(&m_job, &TBackgroundJob::Finished, this, &TSearchWorker::Ended);
  connect(&m_job, &TBackgroundJob::Failed, this, [this](const QString& failure) {
    m_error = failure.toLocal8Bit().toStdString();
    Ended();
  });
}

TSearchWorker::~TSearchWorker() { StopAndWait(); }

void TSearchWorker::Start(TSearchInput input, TPrimerPairList& pairs) {
  TSearchReuse keep;
  keep.KeepVerdictBytes = kAdviceVerdictBytes;
  auto wizard = std::make_shared<TPrimerWizard>(std::move(input), pairs, this, std::move(keep));
  if (m_progress) m_progress->AddLines(wizard->CreationLines());
  m_search = wizard;
  m_job.Start(
      [wizard] {
        LowerThreadPriority();
        try {
          wizard->Execute();
        } catch (const std::exception& error) {
          throw std::runtime_error(SearchFailureText(error));
        }
      },
      [wizard] { wizard->RequestStop(); });
}

void TSearchWorker::Ended() {
  m_ended = true;
  emit Finished();
}

void TSearchWorker::RequestStop() {
  if (m_job.StopRequested()) return;
  m_job.RequestStop();
  // The phases that finished before the stop keep their log blocks.
  for (const TSearchHandOff& handOff : m_backlog.Close())
    if (handOff.Kind == TSearchHandOff::TKind::Logged) WriteLog(handOff.Report);
}

void TSearchWorker::StopAndWait() {
  RequestStop();
  m_job.StopAndWait();
}

void TSearchWorker::ShowQueued() {
  if (m_job.StopRequested()) return;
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
  m_backlog.AddPhaseStarted(range, heading);
  m_job.Changed(true);
}

void TSearchWorker::ProgressStepped(const std::string& line) {
  m_backlog.AddStep(line);
  m_job.Changed();
}

void TSearchWorker::PhaseEnded(const std::string& line) {
  m_backlog.AddPhaseEnded(line);
  m_job.Changed(true);
}

void TSearchWorker::PhaseLogged(const TSearchReport& report) {
  m_backlog.AddLogged(report);
  m_job.Changed(true);
}

}  // namespace vardelo
