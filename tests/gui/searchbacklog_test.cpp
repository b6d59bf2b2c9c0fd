#include <QtTest>

#include "docwindow/searchbacklog.h"

using namespace vardelo;

namespace {
using TKind = TSearchHandOff::TKind;

// One phase as the search reports it: heading, `steps` steps, the end line and the log block.
void AddPhase(TSearchBacklog& backlog, int steps) {
  backlog.AddPhaseStarted(500, "Upper primers");
  for (int i = 1; i <= steps; ++i) backlog.AddStep("     " + std::to_string(i) + " found!");
  backlog.AddPhaseEnded("     " + std::to_string(steps) + " found!");
  backlog.AddLogged(TSearchReport{});
}
}  // namespace

class TSearchBacklogTest : public QObject {
  Q_OBJECT

 private slots:
  // Steps between two boundaries come as one entry with their count and the last line; the order of
  // everything else is kept.
  void TakeMergesStepsAndKeepsOrder() {
    TSearchBacklog backlog;
    AddPhase(backlog, 7);
    backlog.AddPhaseStarted(40, "Pairs");
    backlog.AddStep("     1 found!");
    const std::vector<TSearchHandOff> taken = backlog.Take();
    QCOMPARE(taken.size(), std::size_t(6));
    const TKind kinds[] = {TKind::PhaseStarted, TKind::Stepped,      TKind::PhaseEnded,
                           TKind::Logged,       TKind::PhaseStarted, TKind::Stepped};
    for (std::size_t i = 0; i < taken.size(); ++i) QVERIFY(taken[i].Kind == kinds[i]);
    QCOMPARE(taken[0].Range, 500);
    QCOMPARE(taken[1].Steps, 7);
    QCOMPARE(taken[1].Text, std::string("     7 found!"));
    QCOMPARE(taken[5].Steps, 1);
    QVERIFY(backlog.Take().empty());
  }

  // A stop closes the backlog: what waited is handed back, nothing is added afterwards.
  void CloseRefusesLaterAdds() {
    TSearchBacklog backlog;
    AddPhase(backlog, 2);
    QCOMPARE(backlog.Close().size(), std::size_t(4));
    backlog.AddLogged(TSearchReport{});
    backlog.AddStep("x");
    QVERIFY(backlog.Take().empty());
  }
};

QTEST_GUILESS_MAIN(TSearchBacklogTest)
#include "searchbacklog_test.moc"
