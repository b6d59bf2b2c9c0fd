#include "docwindow/searchworker.h"

#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QLocale>
#include <QThread>
#include <QTime>

#include "docwindow/searchprogressform.h"
#include "search/primerwizard.h"
#include "search/searchlog.h"

namespace vardelo {

namespace {
QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }
}  // namespace

TSearchWorker::TSearchWorker(TSearchProgressForm* progress, TSearchLog* log, QObject* parent)
    : QObject(parent), m_progress(progress), m_log(log) {}

TSearchWorker::~TSearchWorker() { StopAndWait(); }

void TSearchWorker::Start(TSearchInput input, TPrimerPairList& pairs) {
  auto wizard = std::make_unique<TPrimerWizard>(std::move(input), pairs, this);
  if (m_progress) m_progress->AddLines(wizard->CreationLines());
  m_started = true;
  m_runner.Start(std::move(wizard), [this](bool) {
    m_ended.store(true);
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (m_silenced) return;
          m_runner.Wait();
          emit Finished();
        },
        Qt::QueuedConnection);
  });
}

void TSearchWorker::RequestStop() {
  m_stopRequested.store(true);
  m_runner.RequestStop();
}

void TSearchWorker::StopAndWait() {
  m_silenced = true;
  RequestStop();
  if (!m_started) return;
  // The search may be blocked in a hand-off to this thread: deliver those (they return at once now)
  // until its thread has ended, then join it.
  while (!m_ended.load()) {
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  m_runner.Wait();
}

template <typename Step>
void TSearchWorker::HandOff(Step step) {
  if (m_stopRequested.load()) return;
  QMetaObject::invokeMethod(
      this,
      [this, &step] {
        if (m_stopRequested.load()) return;
        step();
        emit Progressed();
      },
      Qt::BlockingQueuedConnection);
}

void TSearchWorker::PhaseStarted(std::int32_t range, const std::string& heading) {
  HandOff([&] {
    if (m_progress) m_progress->PhaseStarted(range, Latin1(heading));
  });
}

void TSearchWorker::ProgressStepped(const std::string& line) {
  HandOff([&] {
    if (m_progress) m_progress->ProgressStepped(Latin1(line));
  });
}

void TSearchWorker::PhaseEnded(const std::string& line) {
  HandOff([&] {
    if (m_progress) m_progress->PhaseEnded(Latin1(line));
  });
}

void TSearchWorker::PhaseLogged(const TSearchReport& report) {
  HandOff([&] {
    if (!m_log) return;
    const QLocale locale = QLocale::system();
    const QByteArray date = locale.toString(QDate::currentDate(), QLocale::ShortFormat).toLatin1();
    const QByteArray time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss")).toLatin1();
    m_log->WriteReport(report, date.toStdString(), time.toStdString());
  });
}

}  // namespace vardelo
