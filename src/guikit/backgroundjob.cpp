/*
 * Runs a job's work on a std::thread and brings its events back to the owning thread through
 * queued calls. Changed and Deliver share the delivery state under m_mutex, so a burst of changes
 * becomes at most one pending Progressed. Once m_silenced is set, Ended and Deliver emit nothing.
 */
#include "guikit/backgroundjob.h"

#include <exception>
#include <utility>

#include <QMetaObject>
#include <QTimer>

namespace vardelo {

TBackgroundJob::TBackgroundJob(QObject* parent, std::chrono::milliseconds interval)
    : QObject(parent), m_interval(interval), m_lastDelivery(TClock::now() - interval) {}

TBackgroundJob::~TBackgroundJob() { StopAndWait(); }

void TBackgroundJob::Start(TWork work, TStop stop) {
  if (m_thread.joinable() || m_silenced) return;
  // The run before has ended: its stop request must not silence or disarm this one.
  m_stopRequested.store(false, std::memory_order_release);
  m_workReturned.store(false, std::memory_order_release);
  m_stop = std::move(stop);
  m_running = true;
  m_thread = std::thread([this, work = std::move(work)] {
    QString failure;
    bool failed = false;
    // An exception must not escape the thread: the job ends and the view is told why.
    try {
      work();
    } catch (const std::exception& error) {
      failed = true;
      failure = QString::fromLocal8Bit(error.what());
    } catch (...) {
      failed = true;
    }
    m_workReturned.store(true, std::memory_order_release);
    // Queued: a call that arrives after the job is gone is dropped by Qt.
    QMetaObject::invokeMethod(
        this, [this, failure, failed] { Ended(failure, failed); }, Qt::QueuedConnection);
  });
}

void TBackgroundJob::RequestStop() {
  // exchange lets only the first stop request of a run reach the engine's stop function.
  if (m_stopRequested.exchange(true)) return;
  if (m_stop && !m_workReturned.load(std::memory_order_acquire)) m_stop();
}

void TBackgroundJob::StopAndWait() {
  m_silenced = true;
  m_running = false;
  RequestStop();
  if (m_thread.joinable()) m_thread.join();
}

void TBackgroundJob::Changed(bool now) {
  std::chrono::milliseconds delay{0};
  {
    const std::lock_guard lock(m_mutex);
    m_changed = true;
    if (m_scheduled) return;
    m_scheduled = true;
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - m_lastDelivery);
    // With the default 33 ms, a change 10 ms after the last delivery waits 23 ms; a change 40 ms
    // after it is delivered on the window's next event-loop pass.
    if (!now && since < m_interval) delay = m_interval - since;
  }
  QMetaObject::invokeMethod(
      this,
      [this, delay] {
        if (delay.count() == 0) return Deliver();
        QTimer::singleShot(delay, this, &TBackgroundJob::Deliver);
      },
      Qt::QueuedConnection);
}

void TBackgroundJob::Deliver() {
  {
    const std::lock_guard lock(m_mutex);
    // m_scheduled is cleared before m_changed is checked, so a Changed arriving after this point
    // schedules a new delivery instead of being lost.
    m_scheduled = false;
    if (!m_changed) return;
    m_changed = false;
    m_lastDelivery = TClock::now();
  }
  if (!m_silenced && !StopRequested()) emit Progressed();
}

void TBackgroundJob::Ended(QString failure, bool failed) {
  if (m_silenced) return;
  // The work has already returned, so this join is short. Joining here lets Start accept a new run
  // once Finished or Failed is out.
  if (m_thread.joinable()) m_thread.join();
  m_running = false;
  Deliver();
  if (failed)
    emit Failed(failure);
  else
    emit Finished();
}

}  // namespace vardelo
