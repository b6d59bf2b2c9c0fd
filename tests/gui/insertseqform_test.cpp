/*
 * Qt Test suite for the sequence editor dialog TInsertSeqForm and its TBaseSeqEdit, run against a
 * fake main window that scripts prompt answers and file choices and records the questions asked.
 * Each slot builds an editor on the shared m_main, drives its actions, memo and clipboard, and
 * checks the text, status panels, titles, saved files and the document's molecule. Modal runs go
 * through WithEditor: a polling timer finds the dialog inside its nested event loop, drives it,
 * then closes it. Prompt answers and messages live in m_main across slots, so slots that count
 * messages clear them first.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QtTest>

#include "docwindow/baseseqedit.h"
#include "docwindow/childformseq.h"
#include "docwindow/insertseqform.h"
#include "docwindow/seqmemo.h"
#include "docwindowfakes.h"

using namespace vardelo;
using namespace vardelo::test;

namespace {

// Opens the editor through `open`; `drive` works in it while it is shown. An editor still open
// afterwards is closed without a question.
bool WithEditor(const std::function<void()>& open, const std::function<void(TInsertSeqForm&)>& drive) {
  // Guards against a second drive: the timer keeps firing every 10 ms for as long as open()
  // blocks. The flag is also returned so callers can verify the editor appeared at all.
  bool seen = false;
  QTimer poll;
  poll.setInterval(10);
  // The timer ticks inside the modal dialog's own event loop, which is how drive runs while open()
  // has not yet returned.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // Any other modal widget on top, such as a prompt, fails the cast, so that tick does nothing.
    auto* editor = qobject_cast<TInsertSeqForm*>(QApplication::activeModalWidget());
    if (!editor || seen) return;
    seen = true;
    drive(*editor);
    // done() ends exec without going through the close handling that asks about abandoning the
    // text, so open() always returns once drive is over.
    if (editor->isVisible()) editor->done(QDialog::Rejected);
  });
  poll.start();
  open();
  // False means open() returned before any editor was active, for example when the action never
  // showed the dialog.
  return seen;
}

// Resizes `edit` until its text holds `perLine` characters on each displayed line.
bool SetCharsPerLine(TBaseSeqEdit& edit, int perLine) {
  // Tries every width from 100 to 1999 pixels at a fixed height of 300 and stops at the first that
  // gives exactly `perLine`. It returns false if no width in that range gives that count.
  for (int width = 100; width < 2000; ++width) {
    edit.resize(width, 300);
    if (edit.MemoS()->CharsPerLine() == perLine) return true;
  }
  return false;
}

}  // namespace

class TInsertSeqFormTest : public QObject {
  Q_OBJECT

 private slots:
  // Columns: whether extended (IUPAC) bases are allowed, whether the view is upper case, the keys
  // typed ('\b' meaning Backspace), the resulting text, and how many keys were refused.
  void typingFilter_data() {
    QTest::addColumn<bool>("extended");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    QTest::newRow("ACGTN either case") << false << true << "aAcCgGtTnN"
                                       << "AACCGGTTNN" << 0;
    QTest::newRow("lower case view") << false << false << "aAcCgGtTnN"
                                     << "aaccggttnn" << 0;
    QTest::newRow("x and u refused") << false << true << "xu"
                                     << "" << 2;
    // R is kept only when extended bases are on; here 'a' and 'c' pass and R counts as one refused
    // key.
    QTest::newRow("R refused without extended bases") << false << true << "aRc"
                                                      << "AC" << 1;
    QTest::newRow("R taken with extended bases") << true << true << "aRc"
                                                 << "ARC" << 0;
    QTest::newRow("IUPAC letters with extended bases") << true << true << "mrwsykvhdb"
                                                       << "MRWSYKVHDB" << 0;
    // Even with extended bases, '1', the blank, 'u' and '-' are each refused, so 4 beeps leave
    // only "A".
    QTest::newRow("digits, blanks and U refused") << true << true << "a1 u-"
                                                  << "A" << 4;
    QTest::newRow("backspace deletes") << false << true << "acg\b"
                                       << "AC" << 0;
  }
  void typingFilter() {
    QFETCH(bool, extended);
    QFETCH(bool, upper);
    QFETCH(QString, typed);
    TBaseSeqEdit edit;
    edit.SetExtendedBases(extended);
    edit.SetUpperCaseSeq(upper);
    edit.show();
    // Counts KeyRefused emissions, one for each key the memo rejects.
    QSignalSpy beeps(edit.MemoS(), &TSeqMemo::KeyRefused);
    for (QChar c : typed) {
      // '\b' in the data is turned into a real Backspace key; every other character is typed on
      // its own.
      if (c == QLatin1Char('\b'))
        QTest::keyClick(edit.MemoS(), Qt::Key_Backspace);
      else
        QTest::keyClicks(edit.MemoS(), QString(c));
    }
    QTEST(edit.Text(), "text");
    QTEST(int(beeps.count()), "beeps");
  }

  // The clipboard keeps what the user copied: only the inserted text is filtered.
  void pasteFilter_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("inserted");
    // Blanks and '-' are dropped while the IUPAC letters R and Y are kept, so "acg tr-y" inserts
    // ACGTRY.
    QTest::newRow("letters and punctuation") << "acg tr-y"
                                             << "ACGTRY";
    // Digits, blanks and line breaks all go, so numbered lines paste as their bases alone.
    QTest::newRow("numbered lines") << "  1 acgtn\n 6 mkbd \n"
                                    << "ACGTNMKBD";
    QTest::newRow("nothing of the alphabet") << "123 -- xz"
                                             << "";
  }
  // Pasted letters take the case of the view (upper case by default).
  void pasteFilter() {
    QFETCH(QString, clipboard);
    TInsertSeqForm editor(m_main);
    editor.SetText(QStringLiteral("aa"));
    // Puts the caret between the two a's with an empty selection, so the paste lands in the
    // middle.
    editor.SeqEdit()->MemoS()->Select(1, 0);
    QApplication::clipboard()->setText(clipboard);
    editor.Action(QStringLiteral("EditPaste"))->trigger();
    QFETCH(QString, inserted);
    QCOMPARE(editor.Text(), QStringLiteral("a") + inserted + QStringLiteral("a"));
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    // After switching to lower case, the second paste goes in at the caret behind the first
    // insert, and the whole text now shows in lower case.
    editor.Action(QStringLiteral("ViewLowerCase"))->trigger();
    editor.Action(QStringLiteral("EditPaste"))->trigger();
    QCOMPARE(editor.Text(), (QStringLiteral("a") + inserted + inserted + QStringLiteral("a")).toLower());
  }

  void numbersFollowWrappingAndScrolling() {
    TBaseSeqEdit edit;
    // An empty editor shows no line numbers at all.
    QVERIFY(edit.VisibleNumbers().isEmpty());
    edit.SetText(QString(2000, QLatin1Char('A')));
    edit.show();
    QVERIFY(SetCharsPerLine(edit, 40));
    QStringList numbers = edit.VisibleNumbers();
    QVERIFY(numbers.size() >= 3);
    // Each number is the first base of its line: at 40 per line, line k starts at 40k+1, giving 1,
    // 41, 81.
    QCOMPARE(numbers.mid(0, 3), (QStringList{"1", "41", "81"}));
    edit.MemoS()->ScrollToLine(10);
    QCOMPARE(edit.VisibleNumbers().first(), QStringLiteral("401"));
    // Scrolling with the keyboard: the caret at the end shows the last line, base 1961.
    edit.MemoS()->setFocus();
    QTest::keyClick(edit.MemoS(), Qt::Key_End, Qt::ControlModifier);
    // 2000 bases at 40 per line make 50 lines; the last starts at 49*40+1 = 1961.
    QCOMPARE(edit.VisibleNumbers().last(), QStringLiteral("1961"));
    QVERIFY(SetCharsPerLine(edit, 25));
    // Rewrapping to 25 per line gives 80 lines, so the last number becomes 79*25+1 = 1976.
    QCOMPARE(edit.VisibleNumbers().last(), QStringLiteral("1976"));
    edit.SetText(QString());
    QVERIFY(edit.VisibleNumbers().isEmpty());
  }

  void caseReverseAndComplement() {
    TInsertSeqForm editor(m_main);
    editor.SetText(QStringLiteral("ACGTNRacgt"));
    editor.Action(QStringLiteral("ComplementSequence"))->trigger();
    // Complement keeps each letter's case and turns both N and the ambiguous R into N.
    QCOMPARE(editor.Text(), QStringLiteral("TGCANNtgca"));
    editor.Action(QStringLiteral("ReverseSequence"))->trigger();
    // Reversal of "TGCANNtgca" reads it back to front, cases included.
    QCOMPARE(editor.Text(), QStringLiteral("acgtNNACGT"));
    // One Undo takes back only the reversal.
    editor.SeqEdit()->MemoS()->Undo();
    QCOMPARE(editor.Text(), QStringLiteral("TGCANNtgca"));
    editor.Action(QStringLiteral("ViewLowerCase"))->trigger();
    QCOMPARE(editor.Text(), QStringLiteral("tgcanntgca"));
    // Lower and upper case views exclude each other, so choosing lower unchecks upper.
    QVERIFY(!editor.Action(QStringLiteral("ViewUppercase"))->isChecked());
    editor.Action(QStringLiteral("ViewUppercase"))->trigger();
    QCOMPARE(editor.Text(), QStringLiteral("TGCANNTGCA"));
  }

  void statusPanelsAndCommands() {
    TInsertSeqForm editor(m_main);
    QCOMPARE(editor.minimumSize(), QSize(360, 424));
    QCOMPARE(editor.size(), QSize(561, 556));
    // With no text, saving, reversing, complementing and accepting are all disabled.
    for (const char* name :
         {"FileSave", "FileSaveAs", "ReverseSequence", "ComplementSequence", "AcceptAction"})
      QVERIFY2(!editor.Action(QString::fromLatin1(name))->isEnabled(), name);
    editor.SetText(QStringLiteral("ACGTACGTACGT"));
    QCOMPARE(editor.StatusText(0), QStringLiteral("Length: 12"));
    QVERIFY(editor.Action(QStringLiteral("AcceptAction"))->isEnabled());
    editor.SeqEdit()->MemoS()->Select(4, 5);
    // Select(start, length) is zero based; the panel shows one-based positions 4+1 to 4+5, that is
    // "5 - 9".
    QCOMPARE(editor.StatusText(1), QStringLiteral("Selection: 5 - 9"));
    editor.SeqEdit()->MemoS()->Select(4, 1);
    QCOMPARE(editor.StatusText(1), QStringLiteral("Selection: 5"));
    editor.SeqEdit()->MemoS()->Select(4, 0);
    // An empty selection clears the selection panel.
    QCOMPARE(editor.StatusText(1), QString());
    QVERIFY(editor.windowTitle().endsWith(QStringLiteral(" - Insert new sequence")));
    // In edit mode the title ends with the file name without its folder.
    editor.Mol().SetFileName("/data/seq/pUC19.fst");
    editor.SetEditorMode(TInsertSeqForm::TEditorMode::EditSequence);
    QVERIFY(editor.windowTitle().endsWith(QStringLiteral(" - pUC19.fst")));
  }

  // New, Cancel and the close box ask before the text goes; the question follows the mode.
  void confirmations() {
    // The scripted prompt belongs to the shared fake main, so earlier slots may have left messages
    // behind.
    TScriptedPrompt& prompt = m_main.PromptScript;
    prompt.Messages.clear();
    TInsertSeqForm editor(m_main);
    editor.SetText(QStringLiteral("ACGT"));
    // Cancel to the abandon question keeps the text.
    prompt.Answers = {TPromptAnswer::Cancel};
    editor.Action(QStringLiteral("FileNew"))->trigger();
    QCOMPARE(editor.Text(), QStringLiteral("ACGT"));
    QCOMPARE(prompt.Messages, QStringList{"ask: \r\nThis operation will abandon the current sequence!"});

    editor.SetEditorMode(TInsertSeqForm::TEditorMode::EditSequence);
    editor.Mol().SetFileName("/data/old.fst");
    // In edit mode FileNew asks about all changes; Ok resets the editor to a new, empty, Untitled
    // sequence.
    prompt.Answers = {TPromptAnswer::Ok};
    editor.Action(QStringLiteral("FileNew"))->trigger();
    QCOMPARE(editor.Text(), QString());
    QCOMPARE(editor.EditorMode(), TInsertSeqForm::TEditorMode::NewSequence);
    QCOMPARE(prompt.Messages.last(), QStringLiteral("ask: \r\nThis operation will abandon all changes!"));
    QCOMPARE(editor.Mol().FileName(), std::string("Untitled"));

    int result = -1;
    WithEditor([&] { result = editor.exec(); },
               [&](TInsertSeqForm& shown) {
                 shown.SetText(QStringLiteral("ACGT"));
                 // One answer is used per question, in order: Cancel for the Cancel action, Cancel
                 // for the close box, Ok for Escape, which finally closes the dialog.
                 prompt.Answers = {TPromptAnswer::Cancel, TPromptAnswer::Cancel, TPromptAnswer::Ok};
                 shown.Action(QStringLiteral("CancelAction"))->trigger();
                 QVERIFY(shown.isVisible());
                 shown.close();
                 QVERIFY(shown.isVisible());
                 QTest::keyClick(&shown, Qt::Key_Escape);
                 QVERIFY(!shown.isVisible());
               });
    QCOMPARE(result, int(QDialog::Rejected));
    // One from the first FileNew and three inside the dialog; the edit-mode FileNew asked the
    // other wording.
    QCOMPARE(
        prompt.Messages.count(QStringLiteral("ask: \r\nThis operation will abandon the current sequence!")),
        4);
  }

  void saveAndSaveAs() {
    TInsertSeqForm editor(m_main);
    editor.Mol().SetFileName("Untitled");
    QStringList asked;
    // Stands in for the file dialog: records each call and returns a path in the fake main's
    // folder.
    editor.SaveAsDialog = [&] {
      asked << QStringLiteral("save as");
      return m_main.Path(QStringLiteral("typed.txt"));
    };
    editor.SetText(QStringLiteral("acgtn"));
    // An Untitled sequence makes Save go through Save As.
    editor.Action(QStringLiteral("FileSave"))->trigger();
    QCOMPARE(asked.size(), 1);
    QFile saved(m_main.Path(QStringLiteral("typed.txt")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The file holds upper case although lower case was typed.
    QVERIFY(saved.readAll().contains("ACGTN"));
    // Saving sets the fake main's working folder to that of the saved file.
    QCOMPARE(m_main.Working, QFileInfo(saved).absolutePath());
    QVERIFY(editor.windowTitle().endsWith(QStringLiteral(" - Insert new sequence")));
    // Now with a name: Save writes there without asking.
    editor.SetText(QStringLiteral("GGGG"));
    // Once the sequence has a name, Save writes without asking, so the call count stays 1.
    editor.Action(QStringLiteral("FileSave"))->trigger();
    QCOMPARE(asked.size(), 1);
    // Closed and reopened so the second read starts at the beginning of the new contents.
    saved.close();
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("GGGG"));
  }

  // A save leaves the text as it is shown: in the case of the view, with its Undo.
  void saveKeepsTheTextAsShown() {
    TInsertSeqForm editor(m_main);
    editor.SaveAsDialog = [&] { return m_main.Path(QStringLiteral("lower.fst")); };
    editor.Action(QStringLiteral("ViewLowerCase"))->trigger();
    QTest::keyClicks(editor.SeqEdit()->MemoS(), QStringLiteral("acgtn"));
    // FileSaveAs names the file first; FileSave then writes to the same path.
    for (const char* command : {"FileSaveAs", "FileSave"}) {
      editor.Action(QLatin1String(command))->trigger();
      QCOMPARE(editor.Text(), QStringLiteral("acgtn"));
      // Saving must not clear the undo history.
      QVERIFY(editor.SeqEdit()->MemoS()->IsUndoAvailable());
      QFile saved(m_main.Path(QStringLiteral("lower.fst")));
      QVERIFY(saved.open(QIODevice::ReadOnly));
      QVERIFY(saved.readAll().contains("ACGTN"));
    }
  }

  // Open loads the chosen file; a file without a sequence leaves the typed text.
  void openLoadsOrKeepsTheText() {
    QVERIFY(WriteFile(m_main.Path(QStringLiteral("in.fst")), ">x\nacgtacgt\n"));
    // A body of digits only holds no sequence letters.
    QVERIFY(WriteFile(m_main.Path(QStringLiteral("empty.fst")), ">x\n1234\n"));
    TInsertSeqForm editor(m_main);
    editor.SetText(QStringLiteral("TTTT"));
    m_main.PromptScript.Answers = {TPromptAnswer::Ok, TPromptAnswer::Ok};
    // The fake's open dialog returns these paths in order: empty.fst first, then in.fst.
    m_main.OpenAnswers = {m_main.Path(QStringLiteral("empty.fst")), m_main.Path(QStringLiteral("in.fst"))};
    editor.Action(QStringLiteral("FileOpen"))->trigger();
    // The unrecognised file reports an error and leaves the typed text.
    QCOMPARE(editor.Text(), QStringLiteral("TTTT"));
    QCOMPARE(m_main.PromptScript.Messages.last(), QStringLiteral("error: Sequence file was not recognized!"));
    editor.Action(QStringLiteral("FileOpen1"))->trigger();
    // The lower-case file shows in the default upper-case view.
    QCOMPARE(editor.Text(), QStringLiteral("ACGTACGT"));
  }

  void acceptReturnsTheUpperCaseSequence() {
    TInsertSeqForm editor(m_main);
    int result = -1;
    WithEditor([&] { result = editor.exec(); },
               [](TInsertSeqForm& shown) {
                 shown.Action(QStringLiteral("ViewLowerCase"))->trigger();
                 QTest::keyClicks(shown.SeqEdit()->MemoS(), QStringLiteral("acgtn"));
                 shown.Action(QStringLiteral("AcceptAction"))->trigger();
               });
    QCOMPARE(result, int(QDialog::Accepted));
    // Even from a lower-case view, Accept stores the sequence in upper case and the editor's text
    // follows.
    QCOMPARE(editor.Mol().Sequence(), std::string("ACGTN"));
    QCOMPARE(editor.Text(), QStringLiteral("ACGTN"));
  }

  // Edit: Accept gives the document the new sequence (its primers erased, fixed flags kept) and marks
  // it modified; Cancel and an unchanged Accept leave it alone.
  void editSequenceFromTheDocumentWindow() {
    TChildFormSeq window(m_main);
    TPrimerMolInfo& mol = window.Mol();
    mol.SetSequence(RandomSequence(400));
    mol.SetFileName(m_main.Path(QStringLiteral("doc.fst")).toStdString());
    mol.SetUpperPrimer(true, 20, 20, std::string());
    mol.SetLowerPrimer(false, 200, 20, std::string());
    // Cleared so the checks below show only what Accept does.
    mol.SetModified(false);
    mol.SetHasFile(true);
    QAction* edit = window.Action(QStringLiteral("EditSequence"));
    QVERIFY(edit->isEnabled());

    QString shownText;
    // The first run accepts an unchanged sequence.
    QVERIFY(WithEditor([&] { edit->trigger(); },
                       [&](TInsertSeqForm& shown) {
                         shownText = shown.Text();
                         QCOMPARE(shown.EditorMode(), TInsertSeqForm::TEditorMode::EditSequence);
                         shown.Action(QStringLiteral("AcceptAction"))->trigger();
                       }));
    QCOMPARE(shownText.toStdString(), mol.Sequence());
    // An unchanged Accept neither marks the document modified nor moves its primers.
    QVERIFY(!mol.Modified());
    QCOMPARE(mol.UpperPos(), 20);

    // Ok answers the question that Cancel asks about the changed text.
    m_main.PromptScript.Answers = {TPromptAnswer::Ok};
    QVERIFY(WithEditor([&] { edit->trigger(); },
                       [](TInsertSeqForm& shown) {
                         shown.SetText(QStringLiteral("ACGT"));
                         shown.Action(QStringLiteral("CancelAction"))->trigger();
                       }));
    QCOMPARE(mol.SeqLength(), 400);

    QVERIFY(WithEditor([&] { edit->trigger(); },
                       [](TInsertSeqForm& shown) {
                         // Deleting the first 100 of 400 bases leaves 300.
                         shown.SeqEdit()->MemoS()->Select(0, 100);
                         shown.SeqEdit()->MemoS()->DeleteSelection();
                         shown.Action(QStringLiteral("AcceptAction"))->trigger();
                       }));
    QCOMPARE(mol.SeqLength(), 300);
    QVERIFY(mol.Modified());
    // After a changed Accept the document is modified, no longer tied to its file, and has no
    // primers or pairs, while the upper primer keeps its fixed flag.
    QVERIFY(!mol.HasFile());
    QVERIFY(mol.UpperPrimer().empty());
    QVERIFY(mol.LowerPrimer().empty());
    QVERIFY(mol.UpperFixed());
    QCOMPARE(window.PairList().Count(), 0);
  }

 private:
  // One fake main is shared by every slot of this object.
  TFakeMain m_main;
};

QTEST_MAIN(TInsertSeqFormTest)
#include "insertseqform_test.moc"
