/*
 * Tests the document window's report commands by triggering their actions: print preview, print
 * and the two properties commands. Each test builds a fake main window and a document window
 * holding a random sequence with an upper primer. Modal dialogs are inspected from InModalDialog's
 * polling timer, which rejects them afterwards. Printing goes to the fake's PDF file, which is
 * read back as text with the pdftotext tool.
 */
#include <QAction>
#include <QProcess>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

#include "docwindow/childformseq.h"
#include "docwindow/formprimerproperties.h"
#include "docwindow/formprintpreview.h"
#include "docwindowfakes.h"

using namespace vardelo;
using namespace vardelo::test;

namespace {

// Attach comes first so the length fields follow this window. The upper primer is placed at
// 1-based position 11 with 20 bases, giving the report an upper primer section.
std::unique_ptr<TChildFormSeq> NewWindow(TFakeMain& main) {
  auto window = std::make_unique<TChildFormSeq>(main);
  main.Attach(window.get());
  window->Mol().SetSequence(RandomSequence());
  window->Mol().SetFileName("/data/example.fst");
  window->Mol().SetUpperPrimer(false, 11, 20, "");
  window->SetCloseQueryEnabled(false);
  return window;
}

}  // namespace

// The document window's report commands open the preview and the properties window.
class TDocWindowReportsTest : public QObject {
  Q_OBJECT

 private slots:
  void PrintPreviewShowsTheResults() {
    TFakeMain main;
    auto window = NewWindow(main);
    QString caption;
    QString text;
    QVERIFY(InModalDialog([&] { window->Action(QStringLiteral("FilePrintPreview"))->trigger(); },
                          [&](QDialog& dialog) {
                            caption = dialog.windowTitle();
                            // The cast assumes the modal dialog is a TFormPrintPreview; its
                            // caption is checked after the dialog closes.
                            text = static_cast<TFormPrintPreview&>(dialog).TextBox()->toPlainText();
                          }));
    QCOMPARE(caption, QStringLiteral("Print preview"));
    // Only the base name of /data/example.fst appears in the report.
    QVERIFY(text.contains(QLatin1String("Filename     : example.fst")));
    QVERIFY(text.contains(QLatin1String("Upper primer")));
    QVERIFY(main.PromptScript.Messages.isEmpty());
  }

  // Print shows no window: the print dialog, then the job.
  void PrintPrintsTheResults() {
    TFakeMain main;
    auto window = NewWindow(main);
    // One default choice answers the print dialog; with none, AskPrintRange returns nullopt.
    main.PrintAnswers << TPrintChoice{};
    QStringList previews;
    // Runs inside AskPrintRange, so it records the preview windows that exist while the print
    // dialog is asked; exactly one hidden preview is expected.
    main.PrintDialogShown = [&previews] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* preview = qobject_cast<TFormPrintPreview*>(widget))
          previews << preview->windowTitle() + (preview->isVisible() ? " shown" : " hidden");
      }
    };
    window->Action(QStringLiteral("FilePrint"))->trigger();
    QCOMPARE(previews, QStringList{QStringLiteral("Print preview hidden")});
    // Needs pdftotext on the PATH; "-" sends the extracted text to standard output.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {main.Path(QStringLiteral("print.pdf")), QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QVERIFY2(text.contains(QLatin1String("example.fst")) && text.contains(QLatin1String("Page 1")),
             qPrintable(text));
  }

  void Properties_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("tab");
    // The tab index each command must leave current in the properties window; both commands open
    // the same window.
    QTest::newRow("primer properties") << "PrimerProperties" << 0;
    QTest::newRow("sequence properties") << "SequenceProperties" << 3;
  }
  void Properties() {
    QFETCH(QString, command);
    QFETCH(int, tab);
    TFakeMain main;
    auto window = NewWindow(main);
    int shown = -1;
    QString caption;
    QVERIFY(InModalDialog([&] { window->Action(command)->trigger(); },
                          [&](QDialog& dialog) {
                            caption = dialog.windowTitle();
                            // The current page shows which tab the command opened.
                            shown = static_cast<TFormPrimerProperties&>(dialog).Pages()->currentIndex();
                          }));
    QCOMPARE(caption, QStringLiteral("Primer properties"));
    QCOMPARE(shown, tab);
    QVERIFY(main.PromptScript.Messages.isEmpty());
  }
};

QTEST_MAIN(TDocWindowReportsTest)
#include "docwindowreports_test.moc"
