/*
 * Tests the primer set window and the multiplex window end to end, with both working on one model
 * over a document's primer set. Most tests build a TPanelWindows, write the three-pair table to a
 * temporary directory and import it. They then show the multiplex form and wait for RunEnded
 * before reading its analysis, tree, heat map or the model. File questions get empty answers and
 * prompts go through a scripted fake, so tests queue answers and read the messages it records. One
 * test checks the window's pools against the command-line tool run on the same file, and the last
 * test drives the document window's add-pair action instead.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <map>

#include "docwindow/documentprimerset.h"
#include "docwindowfakes.h"
#include "panelwindow/crossdimermap.h"
#include "panelwindow/multiplexform.h"
#include "panelwindow/multiplexrun.h"
#include "panelwindow/panelservices.h"
#include "panelwindow/pooltree.h"
#include "panelwindow/primersetform.h"
#include "panelwindow/primersetmodel.h"
#include "primersettable.h"

using namespace vardelo;
using namespace vardelo::test;

namespace {

// Every file question gets an empty path, so no test waits on a dialog.
class TFakePanelServices final : public TPanelServices {
 public:
  TPrompt& Prompt() override { return prompt; }
  QString AskImportFile() override { return {}; }
  QString AskExportFile(const QString&) override { return {}; }
  QString AskOrderFolder() override { return {}; }
  // The defaults, as vardelo-cli reads them without a Config.ini.
  TMultiplexSettings Settings() override { return {}; }

  // Tests push answers into Answers before an action that asks, and read Messages after it.
  TScriptedPrompt prompt;
};

// A set window and a multiplex window on a document's set, with the set imported from a file.
struct TPanelWindows {
  // Members are built in declaration order: the store binds to the document, the model to the
  // store, and both forms to the model and services, so reordering them would hand a form an
  // unbuilt member.
  TPrimerMolInfo document;
  TDocumentPrimerSet store{document};
  TFakePanelServices services;
  TPrimerSetModel model{store};
  TPrimerSetForm setForm{model, services, QStringLiteral("test.fst")};
  TMultiplexForm multiplex{model, services, QStringLiteral("test.fst")};

  // Returns false if no RunEnded arrives within 60 seconds, which each caller turns into a failed
  // QVERIFY.
  bool WaitForRun() {
    QSignalSpy ended(&multiplex, &TMultiplexForm::RunEnded);
    return ended.wait(60000);
  }
};

// The QFile closes when it leaves scope, so the bytes are on disk before the caller uses the
// returned path.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
  return path;
}

// Pair name -> pool name, as the window's analysis holds them.
std::map<QString, QString> PoolsOf(const TPrimerSet& set) {
  // Keyed by pair name, so the comparison ignores pair order.
  std::map<QString, QString> pools;
  for (const TSetPair& pair : set.pairs)
    pools[QString::fromStdString(pair.name)] = QString::fromStdString(set.PoolName(pair.pool));
  return pools;
}

}  // namespace

class TMultiplexWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void PoolsEqualTheCommandLines_data() {
    QTest::addColumn<int>("pools");
    // A count of 0 in the spin box stands for the automatic pool count, which is passed to the
    // tool as "auto".
    QTest::newRow("auto") << 0;
    QTest::newRow("three pools") << 3;
  }
  void PoolsEqualTheCommandLines() {
    QFETCH(int, pools);
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("set.tsv"), kThreePairTable);
    TPanelWindows w;
    QVERIFY(w.setForm.ImportFile(path));
    QCOMPARE(w.model.rowCount(), 3);
    w.multiplex.findChild<QSpinBox*>(QStringLiteral("PoolCountSpin"))->setValue(pools);
    w.multiplex.show();
    // The table's own pools are shown first, as they are.
    QVERIFY(w.WaitForRun());
    // The first run analyses the imported pools unchanged, and finds two conflicts among the three
    // pairs.
    QCOMPARE(w.multiplex.Analysis()->summary.conflicts.size(), std::size_t(2));
    // This run assigns the pools from the spin box value, and these are the pools the tool must
    // reproduce.
    w.multiplex.Rerun();
    QVERIFY(w.WaitForRun());

    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Pointing VARDELO_HOME at the empty temporary directory keeps the tool on its defaults,
    // matching Settings() above.
    environment.insert(QStringLiteral("VARDELO_HOME"), dir.path());
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(VARDELO_CLI),
              {QStringLiteral("multiplex"), path, QStringLiteral("--json"), QStringLiteral("--seed"),
               QStringLiteral("1"), QStringLiteral("--pools"),
               pools == 0 ? QStringLiteral("auto") : QString::number(pools)});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    std::map<QString, QString> expected;
    // The JSON holds a "pools" array, where each entry has its "pool" name and the names in
    // "pairs". It is flattened into the same shape as PoolsOf.
    for (const QJsonValue& pool : QJsonDocument::fromJson(cli.readAllStandardOutput())["pools"].toArray()) {
      for (const QJsonValue& pair : pool["pairs"].toArray())
        expected[pair.toString()] = pool["pool"].toString();
    }
    // Both the model's set and the analysis's copy must hold the new pools.
    QCOMPARE(PoolsOf(w.model.Set()), expected);
    QCOMPARE(PoolsOf(w.multiplex.Analysis()->set), expected);
    // The tree shows the same pools: each pair's leaf under its pool's branch.
    for (const auto& [name, pool] : expected) {
      const QTreeWidgetItem* leaf = w.multiplex.Tree()->PairItem(w.model.Set().FindPair(name.toStdString()));
      QVERIFY(leaf);
      // The trailing space stops pool 1 from matching a branch for pool 10.
      QVERIFY2(leaf->parent()->text(0).startsWith(QStringLiteral("Pool ") + pool + QLatin1Char(' ')),
               qPrintable(name));
    }
  }

  // A pair moved by hand is pinned, and a re-run leaves it where it was put.
  void PinnedPairSurvivesRerun() {
    QTemporaryDir dir;
    TPanelWindows w;
    QVERIFY(w.setForm.ImportFile(WriteFile(dir, QStringLiteral("set.tsv"), kThreePairTable)));
    w.multiplex.findChild<QSpinBox*>(QStringLiteral("PoolCountSpin"))->setValue(2);
    w.multiplex.show();
    QVERIFY(w.WaitForRun());
    const int c = w.model.Set().FindPair("C");
    // With two pools, 3 minus the current pool gives the other one: pool 1 gives 2, and pool 2
    // gives 1.
    const int other = 3 - w.model.Set().pairs[std::size_t(c)].pool;
    w.multiplex.MovePairs({c}, other);
    QCOMPARE(w.model.Set().pairs[std::size_t(c)].pool, other);
    // A move by hand checks the pair's box in the tree, and that box is its pin.
    QCOMPARE(w.multiplex.Tree()->PairItem(c)->checkState(0), Qt::Checked);
    // Two runs check that the pin holds each time, not just once.
    for (int run = 0; run < 2; ++run) {
      w.multiplex.Rerun();
      QVERIFY(w.WaitForRun());
      QCOMPARE(w.model.Set().pairs[std::size_t(c)].pool, other);
    }
    // Removing a pair before it keeps the pin on C, not on whatever takes its row.
    w.model.RemovePairs({w.model.Set().FindPair("A")});
    QVERIFY(w.WaitForRun());
    const int moved = w.model.Set().FindPair("C");
    QCOMPARE(w.multiplex.Pins(), std::vector<bool>({moved == 0, moved == 1}));
    // Unpinned through its check box, the pair may move again.
    w.multiplex.Tree()->PairItem(moved)->setCheckState(0, Qt::Unchecked);
    QCOMPARE(w.multiplex.Pins(), std::vector<bool>({false, false}));
  }

  // No pools within the limits: the message names why, and the set keeps its pools.
  void ImpossiblePoolsLeaveTheSet() {
    QTemporaryDir dir;
    TPanelWindows w;
    QVERIFY(w.setForm.ImportFile(WriteFile(dir, QStringLiteral("set.tsv"), kThreePairTable)));
    w.multiplex.show();
    QVERIFY(w.WaitForRun());
    w.multiplex.findChild<QSpinBox*>(QStringLiteral("PoolCountSpin"))->setValue(2);
    // Two pools of at most one pair each cannot hold three pairs, so the run must fail.
    w.multiplex.findChild<QSpinBox*>(QStringLiteral("MaxPoolSizeSpin"))->setValue(1);
    w.multiplex.Rerun();
    QVERIFY(w.WaitForRun());
    QCOMPARE(w.services.prompt.Messages.size(), 1);
    QVERIFY2(w.services.prompt.Messages[0].startsWith(QStringLiteral("error: No pools found: ")),
             qPrintable(w.services.prompt.Messages[0]));
    // The imported pools are unchanged, with every pair still in pool 1.
    QCOMPARE(PoolsOf(w.model.Set()), (std::map<QString, QString>{{"A", "1"}, {"B", "1"}, {"C", "1"}}));
  }

  void HeatMapClickShowsTheDuplex() {
    QTemporaryDir dir;
    TPanelWindows w;
    QVERIFY(w.setForm.ImportFile(WriteFile(dir, QStringLiteral("set.tsv"), kThreePairTable)));
    w.multiplex.show();
    // The map needs real geometry, or CellRect would be empty.
    QVERIFY(QTest::qWaitForWindowExposed(&w.multiplex));
    QVERIFY(w.WaitForRun());
    const TMultiplexAnalysis& analysis = *w.multiplex.Analysis();
    // Gives a name's position in the analysis's primer list, or the list's size if the name is
    // absent.
    const auto index = [&analysis](const char* name) {
      return int(std::find(analysis.primers.names.begin(), analysis.primers.names.end(), name) -
                 analysis.primers.names.begin());
    };
    TCrossDimerMap* map = w.multiplex.Map();
    const QRect cell = map->CellRect(index("A_LEFT"), index("B_LEFT"));
    QVERIFY(!cell.isEmpty());
    // Clicking a cell's centre selects that primer pair and fills the duplex view.
    QTest::mouseClick(map, Qt::LeftButton, {}, cell.center());
    const QString text = w.multiplex.DuplexView()->toPlainText();
    QVERIFY2(text.startsWith(QStringLiteral("A_LEFT x B_LEFT")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("||||||||")), qPrintable(text));
    // Either of the two sequences is accepted.
    QVERIFY2(text.contains(QStringLiteral("5'-AATTAAACTACAGGCACGCC-3'")) ||
                 text.contains(QStringLiteral("5'-TATAACATCACAGGCGTGCC-3'")),
             qPrintable(text));
  }

  void ImportErrorsNameTheLine_data() {
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("message");
    QTest::newRow("no side") << QByteArray("name\tseq\nA_LEFT\tACGTACGTAC\nA_MIDDLE\tACGT\n")
                             << QStringLiteral("error: Cannot import bad.tsv: line 3: ");
    // A missing column has no line to name, so only the common prefix is checked.
    QTest::newRow("no sequence column")
        << QByteArray("name\tprimer\nA_LEFT\tACGT\n") << QStringLiteral("error: Cannot import bad.tsv: ");
  }
  void ImportErrorsNameTheLine() {
    QFETCH(QByteArray, table);
    QFETCH(QString, message);
    QTemporaryDir dir;
    TPanelWindows w;
    QVERIFY(w.setForm.ImportFile(WriteFile(dir, QStringLiteral("set.tsv"), kThreePairTable)));
    // The failed import must leave the earlier set in place.
    QVERIFY(!w.setForm.ImportFile(WriteFile(dir, QStringLiteral("bad.tsv"), table)));
    QCOMPARE(w.services.prompt.Messages.size(), 1);
    QVERIFY2(w.services.prompt.Messages[0].startsWith(message), qPrintable(w.services.prompt.Messages[0]));
    QCOMPARE(w.model.rowCount(), 3);  // the set is kept
  }

  // Export and import give the set back; each pool gets its own order sheet.
  void ExportsTablesAndOrderFiles() {
    QTemporaryDir dir;
    TPanelWindows w;
    QVERIFY(w.setForm.ImportFile(WriteFile(dir, QStringLiteral("set.tsv"), kThreePairTable)));
    w.multiplex.show();
    QVERIFY(w.WaitForRun());
    w.multiplex.Rerun();
    QVERIFY(w.WaitForRun());
    QVERIFY(w.setForm.ExportFile(dir.filePath(QStringLiteral("out.bed"))));
    // The rename makes the set differ from the file, so the name read back shows that the import
    // replaced it.
    QVERIFY(w.model.RenamePair(0, QStringLiteral("A2")).isEmpty());
    // The queued Ok answers the prompt that this import raises.
    w.services.prompt.Answers << TPromptAnswer::Ok;
    QVERIFY(w.setForm.ImportFile(dir.filePath(QStringLiteral("out.bed"))));
    QVERIFY(w.WaitForRun());
    QCOMPARE(w.model.Set().pairs[0].name, std::string("A"));

    QVERIFY(w.multiplex.WriteOrderFiles(dir.path()));
    const int pools = int(w.model.Set().poolNames.size());
    QCOMPARE(pools, 2);
    int lines = 0;
    for (int pool = 1; pool <= pools; ++pool) {
      QFile sheet(dir.filePath(QStringLiteral("pool_%1.csv").arg(pool)));
      QVERIFY(sheet.open(QIODevice::ReadOnly));
      const QList<QByteArray> rows = sheet.readAll().split('\n');
      QCOMPARE(rows[0], QByteArray("Name,Sequence,Scale,Purification\r"));
      // Splitting on LF leaves each row's CR and an empty piece after the last CR LF. For example,
      // a header with four primers splits into six pieces, of which four are counted.
      lines += int(rows.size()) - 2;  // the header, and nothing after the last CR LF
    }
    // Three pairs give six primers across the sheets.
    QCOMPARE(lines, 6);
  }

  // "Add pair to set" takes the document's current primers with their sites.
  void AddsTheCurrentPrimers() {
    TFakeMain main;
    TChildFormSeq window(main);
    window.show();
    window.Mol().SetSequence(RandomSequence(600, 7));
    window.Mol().SetFileName("/data/example.fst");
    window.Mol().SetUpperPrimer(false, 11, 20, "");
    window.Mol().SetLowerPrimer(false, 301, 20, "");
    // Refreshes which actions are enabled after the primers were set.
    window.ActionState();
    QVERIFY(window.Action(TDocCommand::AddPairToSet)->isEnabled());
    window.Action(TDocCommand::AddPairToSet)->trigger();
    // A second trigger adds a second pair, which must get a name of its own.
    window.Action(TDocCommand::AddPairToSet)->trigger();
    const TPrimerSet& set = window.PrimerSetModel().Set();
    QCOMPARE(set.pairs.size(), std::size_t(2));
    QVERIFY(set.pairs[0].name != set.pairs[1].name);
    QCOMPARE(set.pairs[0].primers[0].sequence, window.Mol().UpperPrimer());
    QCOMPARE(set.pairs[0].primers[1].sequence, window.Mol().LowerPrimer53());
    QVERIFY(set.pairs[0].amplicon.has_value());
    // The upper primer placed at 11 starts the amplicon at 10. The lower primer's 20 bases from
    // 301 end it at 320.
    QCOMPARE(set.pairs[0].amplicon->start, std::int64_t(10));
    QCOMPARE(set.pairs[0].amplicon->end, std::int64_t(320));
    QVERIFY(window.PrimerSetForm() && window.PrimerSetForm()->isVisible());
  }
};

// QTEST_MAIN builds the application, and the moc include is needed because the Q_OBJECT class
// lives in this file.
QTEST_MAIN(TMultiplexWindowTest)
#include "multiplexwindow_test.moc"
