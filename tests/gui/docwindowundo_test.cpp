/*
 * Tests undo and redo in the document window for primer placement, each primer command and a
 * sequence edit, by comparing what the window shows before and after each step. Shown turns every
 * primer-detail label and dimer pane into a list of strings that stands for the visible state.
 * NewWindow builds a shown window on the shared fake main window. Trigger checks that a named
 * action is enabled, runs it and lets the event loop settle, so that deferred updates land before
 * the next snapshot. Each test changes the model, records snapshots and then walks them back and
 * forth with EditUndo and EditRedo.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

#include "docwindow/childformseq.h"
#include "docwindow/framedimers.h"
#include "docwindow/framepriminfo.h"
#include "docwindow/insertseqform.h"
#include "docwindowfakes.h"

using namespace vardelo;
using namespace vardelo::test;

namespace {

// Everything the window shows of its primers: the details' values and icons, and the dimer panes.
QStringList Shown(const TChildFormSeq& window) {
  QStringList shown;
  const QWidget* details = Part<QWidget>(window, "FramePrimerInfo");
  for (const QLabel* label : details->findChildren<QLabel*>()) {
    // Each entry is "name=text", with " (hidden)" added when the label is invisible within the
    // details frame, so an icon that only changes visibility still counts as a change.
    shown << label->objectName() + QLatin1Char('=') + label->text() +
                 (label->isVisibleTo(details) ? QString() : QStringLiteral(" (hidden)"));
  }
  // The dimer panes' plain texts follow the labels, in the order findChildren returns them.
  for (const QPlainTextEdit* pane : Part<QWidget>(window, "FrameDimers")->findChildren<QPlainTextEdit*>())
    shown << pane->toPlainText();
  return shown;
}

// The user's next step comes after the event loop has run.
void Settle() { QCoreApplication::processEvents(); }

}  // namespace

class TDocWindowUndoTest : public QObject {
  Q_OBJECT

 private:
  // ActionState and Settle run before returning, so the caller's first snapshot is taken after the
  // window has finished its setup.
  std::unique_ptr<TChildFormSeq> NewWindow() {
    auto window = std::make_unique<TChildFormSeq>(m_main);
    m_main.Attach(window.get());
    window->resize(800, 600);
    window->show();
    window->Mol().SetSequence(RandomSequence());
    window->Mol().SetFileName("/data/example.fst");
    window->ActionState();
    Settle();
    return window;
  }
  void Trigger(TChildFormSeq& window, const char* command) {
    QAction* action = window.Action(QLatin1String(command));
    // A failed QVERIFY2 here returns only from this helper and records the failure; the action is
    // then not triggered.
    QVERIFY2(action->isEnabled(), command);
    action->trigger();
    Settle();
  }

 private slots:
  void PlaceNudgeEraseUndoRedo() {
    auto window = NewWindow();
    TPrimerMolInfo& mol = window->Mol();
    QVERIFY(!window->Action(QStringLiteral("EditUndo"))->isEnabled());
    // states[0] is the window with no primers; each later entry is the snapshot after one undoable
    // step.
    QList<QStringList> states{Shown(*window)};
    // Both primers of a pair come in one event, as when a pair is chosen from the list: one step.
    mol.SetUpperPrimer(false, 11, 20, "");
    mol.SetLowerPrimer(false, 401, 20, "");
    // Undo is already enabled before the event loop runs, right after the second primer is set.
    QVERIFY(window->Action(QStringLiteral("EditUndo"))->isEnabled());
    Settle();
    states << Shown(*window);
    Trigger(*window, "UpperStepForward");
    QCOMPARE(mol.UpperPos(), 12);
    states << Shown(*window);
    Trigger(*window, "EraseLowerPrimer");
    states << Shown(*window);
    QVERIFY(!window->Action(QStringLiteral("EditRedo"))->isEnabled());

    // Starting after the erase, the three undos show states[2], states[1] and then states[0], the
    // window with no primers.
    for (int state = 2; state >= 0; --state) {
      Trigger(*window, "EditUndo");
      QCOMPARE(Shown(*window), states[state]);
    }
    QVERIFY(!window->Action(QStringLiteral("EditUndo"))->isEnabled());
    // -1 is the upper position once no upper primer is placed.
    QCOMPARE(mol.UpperPos(), -1);
    Trigger(*window, "EditRedo");
    QCOMPARE(Shown(*window), states[1]);
    QCOMPARE(mol.UpperPos(), 11);
    QCOMPARE(mol.LowerPos(), 401);

    // A new change after an undo leaves nothing to redo.
    Trigger(*window, "LowerStepForward");
    QVERIFY(!window->Action(QStringLiteral("EditRedo"))->isEnabled());
  }

  void EachPrimerCommandIsUndoable_data() {
    QTest::addColumn<QString>("command");
    for (const char* command : {"FixCurrentUpperPrimer", "FixCurrentLowerPrimer", "EraseUpperPrimer",
                                "UpperLengthLonger", "LowerStepBackward", "LowerLengthShorter"})
      QTest::newRow(command) << QString::fromLatin1(command);
    QTest::newRow("upper length field") << QString();
  }
  void EachPrimerCommandIsUndoable() {
    QFETCH(QString, command);
    auto window = NewWindow();
    window->Mol().SetUpperPrimer(false, 11, 20, "");
    window->Mol().SetLowerPrimer(false, 401, 20, "");
    Settle();
    const QStringList before = Shown(*window);
    // The empty-command row changes the main window's upper length field from the placed 20 to 24
    // instead of triggering an action.
    if (command.isEmpty())
      m_main.UpperLengthField()->setValue(24);
    else
      Trigger(*window, command.toLatin1().constData());
    Settle();
    const QStringList after = Shown(*window);
    // The command must change something visible, or comparing after an undo would prove nothing.
    QVERIFY(after != before);
    Trigger(*window, "EditUndo");
    QCOMPARE(Shown(*window), before);
    Trigger(*window, "EditRedo");
    QCOMPARE(Shown(*window), after);
  }

  // Undoing an accepted edit gives back the old sequence with the primers that were on it.
  void SequenceEditIsUndoable() {
    auto window = NewWindow();
    TPrimerMolInfo& mol = window->Mol();
    const std::string original = mol.Sequence();
    mol.SetUpperPrimer(false, 11, 20, "");
    mol.SetLowerPrimer(false, 401, 20, "");
    Settle();
    const QStringList placed = Shown(*window);
    // InModalDialog triggers the action and then runs the second lambda on the open dialog, which
    // replaces the text and accepts it.
    QVERIFY(InModalDialog([&] { window->Action(QStringLiteral("EditSequence"))->trigger(); },
                          [](QDialog& dialog) {
                            auto& editor = static_cast<TInsertSeqForm&>(dialog);
                            editor.SetText(QStringLiteral("ACGTACGTTTGACCA"));
                            editor.Action(QStringLiteral("AcceptAction"))->trigger();
                          }));
    QCOMPARE(mol.Sequence(), std::string("ACGTACGTTTGACCA"));
    QVERIFY(mol.UpperPrimer().empty());

    Trigger(*window, "EditUndo");
    QCOMPARE(mol.Sequence(), original);
    QCOMPARE(mol.UpperPos(), 11);
    QCOMPARE(Shown(*window), placed);
    Trigger(*window, "EditRedo");
    QCOMPARE(mol.Sequence(), std::string("ACGTACGTTTGACCA"));
    QVERIFY(mol.UpperPrimer().empty());
    // After the redo, the first undo restores the original sequence with its primers, and the
    // second undoes the pair's placement.
    Trigger(*window, "EditUndo");
    Trigger(*window, "EditUndo");
    QVERIFY(mol.UpperPrimer().empty());
    QCOMPARE(mol.Sequence(), original);
  }

  // Another document starts with nothing to undo.
  void OpeningStartsAfresh() {
    auto window = NewWindow();
    window->Mol().SetUpperPrimer(false, 11, 20, "");
    Settle();
    // Setting a new sequence acts as opening another document and clears the undo history.
    window->Mol().SetSequence(RandomSequence(500, 7));
    Settle();
    QVERIFY(!window->Action(QStringLiteral("EditUndo"))->isEnabled());
  }

 private:
  // Shared by every slot and declared after the slots, so it outlives each window the slots
  // create.
  TFakeMain m_main;
};

QTEST_MAIN(TDocWindowUndoTest)
#include "docwindowundo_test.moc"
