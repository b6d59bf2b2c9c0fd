/*
 * Checks that a document window's primer set is stored in and restored from a saved project, and
 * that the set window and the multiplex-pools window follow the document's set.
 * WriteProjectWithSet builds the starting project through a first window: it imports the
 * three-pair table, renames one pair and saves. The tests then open that project in a fresh window
 * and inspect the set model, the document's Modified flag and the close prompt. Scripted dialog
 * answers and recorded prompts come from TFakeMain.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "docwindowfakes.h"
#include "panel/setediting.h"
#include "panelwindow/multiplexform.h"
#include "panelwindow/multiplexrun.h"
#include "panelwindow/primersetform.h"
#include "panelwindow/primersetmodel.h"
#include "primersettable.h"

using namespace vardelo;
using namespace vardelo::test;

namespace {

// The window is shown before it is returned, and the caller owns it through the unique_ptr.
std::unique_ptr<TChildFormSeq> NewWindow(TFakeMain& main) {
  auto window = std::make_unique<TChildFormSeq>(main);
  window->show();
  return window;
}

// A document with the set imported through its set window and one pair renamed in place there, saved
// as the project p.vdp; the set as saved.
TPrimerSet WriteProjectWithSet(TFakeMain& main) {
  // The import reads the three-pair table from a real file in the fake main's folder.
  QFile table(main.Path(QStringLiteral("set.tsv")));
  table.open(QIODevice::WriteOnly);
  table.write(kThreePairTable);
  table.close();
  auto writer = NewWindow(main);
  // Gives the document a sequence and a file name so that the later save-as has content and a
  // starting name.
  writer->Mol().SetSequence(RandomSequence());
  writer->Mol().SetFileName(main.Path(QStringLiteral("s.fst")).toStdString());
  Run(*writer, TDocCommand::ViewPrimerSet);
  // An empty set is returned when the import fails, so the caller's pair count check fails rather
  // than the test reading bad rows.
  if (!writer->PrimerSetForm()->ImportFile(table.fileName())) return {};
  QAbstractItemModel* rows = writer->PrimerSetForm()->Table()->model();
  // Renaming row 0 to A1 makes the saved set differ from the imported table, which is what the
  // tests later look for.
  rows->setData(rows->index(0, TPrimerSetModel::ColumnName), QStringLiteral("A1"));
  // The save dialog answer must be queued before the save command, because the fake main hands out
  // queued answers in order.
  main.SaveAnswers << main.Path(QStringLiteral("p.vdp"));
  Run(*writer, TDocCommand::FileSaveSequenceAs);
  TPrimerSet saved = writer->Mol().PrimerSet();
  writer->close();
  return saved;
}

void OpenProject(TFakeMain& main, TChildFormSeq& window) {
  window.Mol().SetFileName(main.Path(QStringLiteral("p.vdp")).toStdString());
  window.FileOpen();
}

// The spy is created inside the call, so only a run that ends after the call counts; it waits at
// most 60 seconds.
bool WaitForRun(TMultiplexForm& form) {
  QSignalSpy ended(&form, &TMultiplexForm::RunEnded);
  return ended.wait(60000);
}

}  // namespace

class TPrimerSetDocumentTest : public QObject {
  Q_OBJECT

 private slots:
  // The set window edits the document's set: the project keeps it, reopening shows it, and closing
  // asks only when the set changed since.
  void ProjectKeepsTheSet_data() {
    // change selects the edit made after reopening, and asked says whether closing should then
    // prompt.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("asked");
    QTest::newRow("unchanged") << "" << false;
    QTest::newRow("pair renamed") << "rename" << true;
    QTest::newRow("pair removed") << "remove" << true;
    // Setting row 1 to B, a name the test treats as its current one, must leave the document
    // unmodified and not prompt.
    QTest::newRow("renamed to the same name") << "same" << false;
  }
  void ProjectKeepsTheSet() {
    QFETCH(QString, change);
    QFETCH(bool, asked);
    TFakeMain main;
    const TPrimerSet saved = WriteProjectWithSet(main);
    QCOMPARE(saved.pairs.size(), std::size_t(3));
    QCOMPARE(saved.pairs[0].name, std::string("A1"));
    QCOMPARE(main.PromptScript.Messages, QStringList());

    auto window = NewWindow(main);
    // The set window is opened before the project, so it has to pick up the set that the open
    // brings in.
    Run(*window, TDocCommand::ViewPrimerSet);
    OpenProject(main, *window);
    QVERIFY(window->Mol().PrimerSet() == saved);
    QAbstractItemModel* rows = window->PrimerSetForm()->Table()->model();
    QCOMPARE(rows->rowCount(), 3);
    QCOMPARE(rows->index(0, TPrimerSetModel::ColumnName).data().toString(), QStringLiteral("A1"));

    if (change == QLatin1String("rename"))
      QVERIFY(rows->setData(rows->index(1, TPrimerSetModel::ColumnName), QStringLiteral("B2")));
    if (change == QLatin1String("same"))
      QVERIFY(rows->setData(rows->index(1, TPrimerSetModel::ColumnName), QStringLiteral("B")));
    if (change == QLatin1String("remove")) window->PrimerSetModel().RemovePairs({2});
    // The set differs from the saved one exactly when a prompt is expected, and Modified agrees
    // with it.
    QCOMPARE(window->Mol().PrimerSet() == saved, !asked);
    QCOMPARE(window->Mol().Modified(), asked);
    // The queued Cancel refuses a prompted close, so close returns false only in the cases that
    // ask.
    main.PromptScript.Answers << TPromptAnswer::Cancel;
    QCOMPARE(window->close(), !asked);
    QCOMPARE(main.PromptScript.Messages.size(), asked ? 1 : 0);
    // Without this, the modified window would prompt again when it is destroyed at the end of the
    // test.
    window->SetCloseQueryEnabled(false);
  }

  // Changes that do not come from the windows reach them: "Add pair to set", and a project opened
  // while they are open. A pinned pair stays pinned by its name.
  void OtherChangesReachOpenWindows() {
    TFakeMain main;
    const TPrimerSet saved = WriteProjectWithSet(main);
    auto window = NewWindow(main);
    window->Mol().SetSequence(RandomSequence(600, 7));
    window->Mol().SetFileName(main.Path(QStringLiteral("other.fst")).toStdString());
    // An upper and a lower primer on this unsaved document give AddPairToSet a pair to add to the
    // empty set.
    window->Mol().SetUpperPrimer(false, 11, 20, "");
    window->Mol().SetLowerPrimer(false, 301, 20, "");
    Run(*window, TDocCommand::ViewPrimerSet);
    Run(*window, TDocCommand::ViewMultiplexPools);
    TMultiplexForm& multiplex = *window->MultiplexForm();
    QAbstractItemModel* rows = window->PrimerSetForm()->Table()->model();
    QCOMPARE(rows->rowCount(), 0);

    window->ActionState();
    Run(*window, TDocCommand::AddPairToSet);
    QCOMPARE(rows->rowCount(), 1);
    QCOMPARE(window->Mol().PrimerSet().pairs.size(), std::size_t(1));
    QVERIFY(window->Mol().Modified());
    // The add starts a multiplex run, and pinning is done only after that run has finished.
    QVERIFY(WaitForRun(multiplex));
    multiplex.SetPinned(0, true);
    const std::string pinned = window->Mol().PrimerSet().pairs[0].name;

    // The open windows follow the project; a pin is kept for a pair of that name.
    window->SetCloseQueryEnabled(false);
    // Renaming pair 2 of the saved set to the pinned name means the pin should move to the third
    // row when the set is replaced.
    TPrimerSet withPin = saved;
    QVERIFY(RenameSetPair(withPin, 2, pinned));
    window->Mol().SetPrimerSet(withPin);
    QVERIFY(WaitForRun(multiplex));
    QCOMPARE(window->PrimerSetForm()->findChild<QLabel*>(QStringLiteral("PrimerSetCount"))->text(),
             QStringLiteral("3 pairs, 6 primers"));
    QCOMPARE(multiplex.Analysis()->set.pairs.size(), std::size_t(3));
    QCOMPARE(multiplex.Pins(), std::vector<bool>({false, false, true}));

    // The saved project has no pair with the pinned name, so after it is opened no pin remains.
    OpenProject(main, *window);
    QVERIFY(WaitForRun(multiplex));
    QVERIFY(window->Mol().PrimerSet() == saved);
    QCOMPARE(rows->index(0, TPrimerSetModel::ColumnName).data().toString(), QStringLiteral("A1"));
    QCOMPARE(multiplex.Pins(), std::vector<bool>({false, false, false}));
  }
};

QTEST_MAIN(TPrimerSetDocumentTest)
#include "primersetdocument_test.moc"
