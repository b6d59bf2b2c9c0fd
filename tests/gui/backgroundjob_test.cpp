#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include <QSignalSpy>
#include <QtTest>

#include "guikit/backgroundjob.h"

using namespace vardelo;
using namespace std::chrono_literals;

class TBackgroundJobTest : public QObject {
  Q_OBJECT

 private slots:
  // Many changes in a row reach the view as few updates, and the last one shows the final state
  // before Finished.
  void CoalescesProgressAndShowsTheFinalState() {
    TBackgroundJob job(nullptr, 1h);
    std::atomic<int> count{0};
    QList<int> seen;
    bool finishedAfterLast = false;
    connect(&job, &TBackgroundJob::Progressed, this, [&] { seen << count.load(); });
    connect(&job, &TBackgroundJob::Finished, this,
            [&] { finishedAfterLast = !seen.isEmpty() && seen.last() == 1000; });
    QSignalSpy finished(&job, &TBackgroundJob::Finished);
    job.Start([&] {
      for (int i = 0; i < 1000; ++i) {
        count.fetch_add(1);
        job.Changed();
      }
    });
    QVERIFY(finished.wait(10000));
    QVERIFY(seen.size() <= 2);
    QVERIFY(finishedAfterLast);
    QVERIFY(!job.Running());
  }

  // A change marked urgent is shown at once, however short the time since the last update.
  void ShowsAnUrgentChangeAtOnce() {
    TBackgroundJob job(nullptr, 1h);
    std::atomic<bool> engineStop{false};
    std::promise<void> firstSeen;
    int shown = 0;
    connect(&job, &TBackgroundJob::Progressed, this, [&] {
      if (++shown == 1) firstSeen.set_value();
    });
    QSignalSpy progressed(&job, &TBackgroundJob::Progressed);
    job.Start(
        [&] {
          job.Changed(true);
          firstSeen.get_future().wait_for(10s);
          job.Changed(true);
          while (!engineStop.load()) std::this_thread::sleep_for(1ms);
        },
        [&] { engineStop = true; });
    QTRY_COMPARE_WITH_TIMEOUT(progressed.size(), 2, 5000);
  }

  void FailureCarriesTheReason() {
    TBackgroundJob job;
    QSignalSpy finished(&job, &TBackgroundJob::Finished);
    QSignalSpy failed(&job, &TBackgroundJob::Failed);
    job.Start([] { throw std::runtime_error("out of memory"); });
    QVERIFY(failed.wait(10000));
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("out of memory"));
    QCOMPARE(finished.size(), 0);
  }

  // Stop reaches the engine's own flag; the view hears no more progress but still the end.
  void StopEndsTheWorkAndStillFinishes() {
    TBackgroundJob job;
    std::atomic<bool> engineStop{false};
    QSignalSpy finished(&job, &TBackgroundJob::Finished);
    QSignalSpy progressed(&job, &TBackgroundJob::Progressed);
    job.Start(
        [&] {
          while (!engineStop.load()) job.Changed(true);
        },
        [&] { engineStop = true; });
    QVERIFY(progressed.wait(10000));
    job.RequestStop();
    const qsizetype before = progressed.size();
    QVERIFY(finished.wait(10000));
    QCOMPARE(progressed.size(), before);
    QVERIFY(job.StopRequested());
  }

  // A window that runs its job again after a Stop (the multiplex re-run) must see the new run's
  // progress and be able to stop it too.
  void RunsAgainAfterAStop() {
    TBackgroundJob job;
    QSignalSpy finished(&job, &TBackgroundJob::Finished);
    QSignalSpy progressed(&job, &TBackgroundJob::Progressed);
    for (int run = 0; run < 2; ++run) {
      std::atomic<bool> engineStop{false};
      job.Start(
          [&] {
            while (!engineStop.load()) job.Changed(true);
          },
          [&] { engineStop = true; });
      QVERIFY(job.Running());
      QVERIFY(progressed.wait(10000));
      job.RequestStop();
      QVERIFY(finished.wait(10000));
      QCOMPARE(finished.size(), run + 1);
      QVERIFY(engineStop.load());
    }
  }

  // Deleting the job stops and joins the work; nothing is emitted afterwards.
  void DestructionStopsAndJoins() {
    std::atomic<bool> engineStop{false};
    std::atomic<bool> workEnded{false};
    auto* job = new TBackgroundJob;
    int emitted = 0;
    connect(job, &TBackgroundJob::Finished, this, [&] { ++emitted; });
    connect(job, &TBackgroundJob::Progressed, this, [&] { ++emitted; });
    job->Start(
        [&] {
          while (!engineStop.load()) std::this_thread::sleep_for(1ms);
          job->Changed(true);
          workEnded = true;
        },
        [&] { engineStop = true; });
    delete job;
    QVERIFY(workEnded.load());
    QTest::qWait(50);
    QCOMPARE(emitted, 0);
  }
};

QTEST_GUILESS_MAIN(TBackgroundJobTest)
#include "backgroundjob_test.moc"
