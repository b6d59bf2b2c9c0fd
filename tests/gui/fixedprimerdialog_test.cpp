/*
 * Tests the fixed-primer dialog: what it shows when opened on a prepared document, how its primer
 * field filters typed keys and pastes, where it is centred, which texts OK accepts, and what it
 * writes back to the document. Each test builds a TPrimerMolInfo, puts it into a named TDocState
 * through Prepare, and opens the dialog on it with a TRecordingPrompt. That prompt collects the
 * messages the dialog would show, so refusals are checked as text. Most tests call accept or
 * reject directly instead of going through Execute.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "docwindow/fixedprimerdialog.h"
#include "paneltestsupport.h"

using namespace vardelo;
using namespace vardelo::test;

// Registering TDocState as a metatype lets it serve as a data column for addColumn and QFETCH.
Q_DECLARE_METATYPE(vardelo::test::TDocState)

class TFixedPrimerDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void Opening_data() {
    QTest::addColumn<TDocState>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<bool>("lower");
    // With nothing fixed, the field shows the upper primer's text and neither direction button is
    // checked.
    QTest::newRow("nothing fixed: upper text, no choice")
        << TDocState::UpperOnly << kUpperText << false << false;
    QTest::newRow("custom upper") << TDocState::CustomUpper << "GATTACAGATTACAGATT" << true << false;
    // A custom lower primer is shown 5'->3', as the same text a custom upper primer shows.
    QTest::newRow("custom lower, read 5'->3'")
        << TDocState::CustomLower << "GATTACAGATTACAGATT" << false << true;
  }
  void Opening() {
    QFETCH(TDocState, state);
    QFETCH(QString, text);
    QFETCH(bool, upper);
    QFETCH(bool, lower);
    TPrimerMolInfo doc;
    Prepare(doc, state);
    TRecordingPrompt prompt;
    TChildFormAdvanced dialog(doc, prompt);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Define custom fixed primer"));
    QVERIFY(dialog.EnableBox()->isChecked());
    QCOMPARE(dialog.PrimerEdit()->text(), text);
    // The label is the character count plus " bps", for example "18 bps" for GATTACAGATTACAGATT.
    QCOMPARE(dialog.LengthLabel()->text(), QString::number(text.size()) + " bps");
    QCOMPARE(dialog.UpperButton()->isChecked(), upper);
    QCOMPARE(dialog.LowerButton()->isChecked(), lower);
  }

  void TypingKeepsBasesUpperCased() {
    TPrimerMolInfo doc;
    TRecordingPrompt prompt;
    TChildFormAdvanced dialog(doc, prompt);
    dialog.show();
    // Of "ac g1tX" only a, c, g and t are kept, uppercased, giving ACGT; the blank, the digit and
    // the X are dropped.
    QTest::keyClicks(dialog.PrimerEdit(), "ac g1tX");
    QCOMPARE(dialog.PrimerEdit()->text(), QStringLiteral("ACGT"));
    QCOMPARE(dialog.LengthLabel()->text(), QStringLiteral("4 bps"));
    // setText goes through the same rules: blanks at either end are dropped and the bases are
    // uppercased.
    dialog.PrimerEdit()->setText(QStringLiteral("  acgt "));
    QCOMPARE(dialog.PrimerEdit()->text(), QStringLiteral("ACGT"));
  }

  // Of the keys that type, only the bases and Backspace get through, shortcuts included; a paste
  // keeps only its bases, wherever it goes in.
  void KeysAndPaste() {
    TPrimerMolInfo doc;
    TRecordingPrompt prompt;
    TChildFormAdvanced dialog(doc, prompt);
    dialog.show();
    QLineEdit* edit = dialog.PrimerEdit();
    QTest::keyClicks(edit, "gatt");
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);  // select all: refused, so C is appended
    // Ctrl+Z and the space are refused too, so only the C lands after "GATT".
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Space);
    QTest::keyClick(edit, Qt::Key_C);
    QCOMPARE(edit->text(), QStringLiteral("GATTC"));
    // Backspace removes the C, and Left puts the cursor between GAT and the last T.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Left);
    // The paste keeps only a, c, g and t, dropping N, digits, blanks and tabs, so ACGT is inserted
    // at position 3: GAT + ACGT + T is GATACGTT, with the cursor at 3 + 4 = 7.
    QGuiApplication::clipboard()->setText(QStringLiteral("a c-1g\tN t"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("GATACGTT"));
    QCOMPARE(edit->cursorPosition(), 7);
    QCOMPARE(dialog.LengthLabel()->text(), QStringLiteral("8 bps"));
    // The context menu's Paste, over a selection.
    edit->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("xx TTT yy"));
    edit->paste();
    // The filtered paste replaces the whole selection, leaving only TTT.
    QCOMPARE(edit->text(), QStringLiteral("TTT"));
  }

  // Centred on the document window, not on the main window around it.
  void CentresOnTheDocumentWindow() {
    QWidget main;
    // The document widget sits in the lower right of the main window, so its centre and the main
    // window's centre are far apart.
    main.setGeometry(40, 40, 1000, 700);
    auto* document = new QWidget(&main);
    document->setGeometry(560, 360, 400, 300);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    TPrimerMolInfo doc;
    TRecordingPrompt prompt;
    QPoint centre;
    // The zero-delay timer fires once Execute's modal loop is running; it records the dialog's
    // centre and rejects, so Execute returns false.
    QTimer::singleShot(0, &main, [&centre] {
      if (auto* dialog = qobject_cast<TChildFormAdvanced*>(QApplication::activeModalWidget())) {
        centre = dialog->geometry().center();
        dialog->reject();
      }
    });
    QVERIFY(!TChildFormAdvanced::Execute(doc, prompt, document));
    const QPoint expected = document->mapToGlobal(document->rect().center());
    // The centre may be off by up to 30 pixels in x and y together; on failure the message shows
    // the measured centre.
    QVERIFY2((centre - expected).manhattanLength() <= 30,
             qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
  }

  void OkRules_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Fourteen bases is one short of the 15-bp minimum.
    QTest::newRow("14 letters") << true << "ACGTACGTACGTAC"
                                << "Information: Primer should be at least 15 bp!";
    // These 18 characters pass the length rule, but the blank inside fails the sequence check.
    QTest::newRow("pasted blank inside") << true << "ACGTACGT ACGTACGTA"
                                         << "Information: Check primer sequence!";
    QTest::newRow("empty") << true << ""
                           << "Information: Primer should be at least 15 bp!";
    // With the box off, any text is accepted and no message is shown.
    QTest::newRow("box off takes anything") << false << "ACG"
                                            << "";
  }
  void OkRules() {
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TPrimerMolInfo doc;
    Prepare(doc, TDocState::BothWithProduct);
    TRecordingPrompt prompt;
    TChildFormAdvanced dialog(doc, prompt);
    dialog.show();
    dialog.EnableBox()->setChecked(enabled);
    dialog.PrimerEdit()->setText(text);
    dialog.accept();
    // All recorded messages are joined with '|'; the list is empty when OK is accepted.
    QCOMPARE(prompt.Messages.join('|'), message);
    // A refusal leaves the dialog visible with a Rejected result; in every row, the upper primer
    // stays at 11.
    QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(dialog.isVisible(), !message.isEmpty());
    QCOMPARE(doc.UpperPos(), 11);
  }

  void NoChoiceDefinesACustomLowerPrimer() {
    TPrimerMolInfo doc;
    Prepare(doc, TDocState::BothWithProduct);
    TRecordingPrompt prompt;
    TChildFormAdvanced dialog(doc, prompt);
    dialog.PrimerEdit()->setText(QStringLiteral("GATTACAGATTACAGATTAC"));
    dialog.accept();
    QVERIFY(doc.LowerFixed());
    // A custom primer is not placed on the sequence, so its position is -1, while LowerPrimer53
    // reads back as typed and its length is 20.
    QCOMPARE(doc.LowerPos(), -1);
    QCOMPARE(QString::fromStdString(doc.LowerPrimer53()), QStringLiteral("GATTACAGATTACAGATTAC"));
    QCOMPARE(doc.LowerLength(), 20);
  }

  void UpperChoiceDefinesACustomUpperPrimer() {
    TPrimerMolInfo doc;
    Prepare(doc, TDocState::BothWithProduct);
    TRecordingPrompt prompt;
    TChildFormAdvanced dialog(doc, prompt);
    dialog.UpperButton()->click();
    // Lowercase input is uppercased by the field before OK stores it.
    dialog.PrimerEdit()->setText(QStringLiteral("gattacagattacagatt"));
    dialog.accept();
    QVERIFY(doc.UpperFixed());
    QCOMPARE(doc.UpperPos(), -1);
    QCOMPARE(QString::fromStdString(doc.UpperPrimer()), QStringLiteral("GATTACAGATTACAGATT"));
  }

  // Reopening and confirming must not turn the custom lower primer around.
  void UnchangedOkKeepsTheCustomLowerPrimer() {
    TPrimerMolInfo doc;
    Prepare(doc, TDocState::CustomLower);
    // LowerPrimer is compared in its stored orientation, so turning it around would show here.
    const std::string before = doc.LowerPrimer();
    TRecordingPrompt prompt;
    TChildFormAdvanced dialog(doc, prompt);
    dialog.accept();
    QCOMPARE(doc.LowerPrimer(), before);
    QVERIFY(doc.LowerFixed());
  }

  void BoxOffReleasesBothPrimersInPlace() {
    TPrimerMolInfo doc;
    Prepare(doc, TDocState::BothWithProduct);
    // The upper primer is fixed in place at 11 before the dialog opens.
    doc.SetUpperPrimer(true, 11, 20, "");
    TRecordingPrompt prompt;
    TChildFormAdvanced dialog(doc, prompt);
    dialog.EnableBox()->setChecked(false);
    // Unchecking the box disables the primer field.
    QVERIFY(!dialog.PrimerEdit()->isEnabled());
    dialog.accept();
    QVERIFY(!doc.UpperFixed() && !doc.LowerFixed());
    QCOMPARE(doc.UpperPos(), 11);
    QCOMPARE(doc.LowerPos(), 401);
  }

  void CancelChangesNothing() {
    TPrimerMolInfo doc;
    Prepare(doc, TDocState::BothWithProduct);
    TRecordingPrompt prompt;
    TChildFormAdvanced dialog(doc, prompt);
    dialog.PrimerEdit()->setText(QStringLiteral("GATTACAGATTACAGATTAC"));
    // Reject after typing stores nothing: the lower primer stays unfixed at 401.
    dialog.reject();
    QVERIFY(!doc.LowerFixed());
    QCOMPARE(doc.LowerPos(), 401);
  }
};

QTEST_MAIN(TFixedPrimerDialogTest)
#include "fixedprimerdialog_test.moc"
