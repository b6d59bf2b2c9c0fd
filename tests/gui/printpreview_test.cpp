/*
 * Exercises the print preview window on RTF reports written by WriteRtf. It checks how a report
 * loads with its styles, the caption chosen from the file name, the toolbar, context menu and font
 * size list, and the line shown in the status. It also checks how a selection maps to a line
 * range, saving as rich or plain text, a save that fails and a real print to PDF read back with
 * pdftotext. TFakeMain supplies queued save and print answers, records prompts and suggested
 * names, and owns the printer. The results string passed to each preview is updated by it when a
 * save succeeds.
 */
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "../common/filefaults.h"
#include "docwindow/formprintpreview.h"
#include "docwindowfakes.h"
#include "richtext/rtf.h"

using namespace vardelo;
using namespace vardelo::test;

namespace {

// A report like the program's: a grey bold header, an underlined heading, plain lines, indented.
TRichDocument StyledReport(int plainLines = 3) {
  TCharFormat header;
  header.Bold = true;
  header.Color = kColorGrey;
  TCharFormat heading;
  heading.Underline = true;
  heading.Bold = true;
  TParagraphFormat indented;
  indented.LeftIndent = 20;
  TRichDocument report;
  // Header and heading carry the styles that Caption checks on block 0 and block 1.
  report.AddLine("Vardelo - 1.1.2", header, indented);
  report.AddLine("Upper primer", heading, indented);
  for (int i = 1; i <= plainLines; ++i)
    report.AddLine(QStringLiteral("Line %1").arg(i, 3, 10, QLatin1Char('0')).toStdString(), {}, indented);
  return report;
}

QString WriteReport(TFakeMain& main, const QString& name, const TRichDocument& report) {
  const QString path = main.Path(name);
  WriteFile(path, QByteArray::fromStdString(WriteRtf(report)));
  return path;
}

// A cursor reports the format of the character before it, so it is moved one character in to read
// the line's first character.
QTextCharFormat FormatAt(QTextEdit* box, int line) {
  QTextCursor cursor(box->document()->findBlockByNumber(line));
  cursor.movePosition(QTextCursor::NextCharacter);
  return cursor.charFormat();
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // An unreadable file gives an empty array, which then fails the comparisons.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The PDF's text, one string per page.
QStringList PdfPages(const QString& path) {
  // The "-" argument makes pdftotext write to standard output; a timeout or a nonzero exit gives
  // an empty list.
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  // pdftotext ends each page with a form feed, which leaves an empty last piece that is removed.
  QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

QStringList Words(const QString& page) {
  // simplified folds the layout spacing into single spaces, so only the words remain.
  return page.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

}  // namespace

class TPrintPreviewTest : public QObject {
  Q_OBJECT

 private slots:
  void Caption_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("caption");
    // A name ending in Res.rtf gives the preview caption, and one ending in Log.rtf gives the
    // search log caption.
    QTest::newRow("results") << "417Res.rtf"
                             << "Print preview";
    QTest::newRow("search log") << "88Log.rtf"
                                << "Search log";
  }
  // The report shows with its styles, the caret at the start with nothing selected.
  void Caption() {
    QFETCH(QString, file);
    QFETCH(QString, caption);
    TFakeMain main;
    QString results;
    TFormPrintPreview preview(main, results, WriteReport(main, file, StyledReport()), nullptr);
    QCOMPARE(preview.windowTitle(), caption);
    QTextEdit* box = preview.TextBox();
    QCOMPARE(box->toPlainText(),
             QStringLiteral("Vardelo - 1.1.2\nUpper primer\nLine 001\nLine 002\nLine 003"));
    QVERIFY(FormatAt(box, 0).fontWeight() >= QFont::Bold);
    // The grey of the header is read back as 128, 128, 128.
    QCOMPARE(FormatAt(box, 0).foreground().color(), QColor(128, 128, 128));
    QVERIFY(FormatAt(box, 1).fontUnderline());
    QVERIFY(FormatAt(box, 2).fontWeight() < QFont::Bold);
    QVERIFY(box->document()->findBlockByNumber(2).blockFormat().leftMargin() > 0);
    QCOMPARE(box->textCursor().position(), 0);
    QVERIFY(!box->textCursor().hasSelection());
    // Before any click or key, the status shows the label with no number.
    QCOMPARE(preview.LineStatus(), QStringLiteral("  Line:"));
  }

  void MissingFileLeavesTheBoxEmpty() {
    TFakeMain main;
    QString results;
    // For a file that doesn't exist, the title stays at its default, the box stays empty and no
    // message is shown.
    TFormPrintPreview preview(main, results, main.Path(QStringLiteral("5Res.rtf")), nullptr);
    QCOMPARE(preview.windowTitle(), QStringLiteral("FormPrintPreview"));
    QVERIFY(preview.TextBox()->document()->isEmpty());
    QVERIFY(main.PromptScript.Messages.isEmpty());
  }

  void Commands() {
    TFakeMain main;
    QString results;
    TFormPrintPreview preview(main, results, QString(), nullptr);
    QCOMPARE(preview.size(), QSize(505, 695));
    QStringList toolbar;
    // Each toolbar entry is listed by its action text, with separators as empty text, or by the
    // widget class for embedded widgets that are not tool buttons.
    for (QAction* action : preview.ToolBar()->actions()) {
      QWidget* widget = preview.ToolBar()->widgetForAction(action);
      if (!action->isSeparator() && !qobject_cast<QToolButton*>(widget))
        toolbar << widget->metaObject()->className();
      else
        toolbar << action->text();
    }
    QCOMPARE(toolbar, (QStringList{"&Print...", "", "Save as...", "", "&Undo", "", "Cu&t", "&Copy", "&Paste",
                                   "", "QLabel", "QComboBox", "", "Close"}));
    QStringList menu;
    // Each menu entry is encoded as text, tooltip, status tip and portable shortcut joined by
    // bars, so a separator gives "|||".
    for (QAction* action : preview.ContextMenu()->actions())
      menu << QStringLiteral("%1|%2|%3|%4")
                  .arg(action->text(), action->toolTip(), action->statusTip(),
                       action->shortcut().toString(QKeySequence::PortableText));
    QCOMPARE(menu,
             (QStringList{"&Undo|Undo||Alt+Backspace", "|||", "Cu&t|Cut|Cut|Ctrl+X", "&Copy|Copy|Copy|Ctrl+C",
                          "&Paste|Paste|Paste|Ctrl+V", "&Delete|Delete|Erases the selection|Del", "|||",
                          "Select &All|Select All|Selects the entire document|Ctrl+A"}));
    QComboBox* sizes = preview.FontSizeList();
    QStringList entries;
    for (int i = 0; i < sizes->count(); ++i) entries << sizes->itemText(i);
    QCOMPARE(entries, (QStringList{"8", "9", "10", "12", "14", "18"}));
    QCOMPARE(sizes->currentText(), QStringLiteral("10"));
    QCOMPARE(sizes->maxVisibleItems(), 6);
  }

  // The list sets the selected text's size, or the size typed next; the file's text keeps its own.
  void FontSize() {
    TFakeMain main;
    QString results;
    TFormPrintPreview preview(main, results, WriteReport(main, QStringLiteral("1Res.rtf"), StyledReport()),
                              nullptr);
    QTextEdit* box = preview.TextBox();
    // BlockUnderCursor selects block 2 with the separator before it, so block 3 stays untouched at
    // size 10.
    QTextCursor line(box->document()->findBlockByNumber(2));
    line.select(QTextCursor::BlockUnderCursor);
    box->setTextCursor(line);
    preview.FontSizeList()->setCurrentText(QStringLiteral("14"));
    QCOMPARE(FormatAt(box, 2).fontPointSize(), 14.0);
    QCOMPARE(FormatAt(box, 3).fontPointSize(), 10.0);

    // With only a caret and no selection, choosing 18 changes no existing text; only the next
    // typed character gets 18.
    box->moveCursor(QTextCursor::End);
    preview.FontSizeList()->setCurrentText(QStringLiteral("18"));
    QCOMPARE(FormatAt(box, 4).fontPointSize(), 10.0);
    box->insertPlainText(QStringLiteral("x"));
    QTextCursor typed(box->document()->lastBlock());
    typed.movePosition(QTextCursor::EndOfBlock);
    QCOMPARE(typed.charFormat().fontPointSize(), 18.0);
  }

  // A click shows the clicked line; a key the line the caret was on before the key acted.
  void LineStatus() {
    TFakeMain main;
    QString results;
    TFormPrintPreview preview(main, results, WriteReport(main, QStringLiteral("1Res.rtf"), StyledReport()),
                              nullptr);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QTextEdit* box = preview.TextBox();
    const QRect third = box->cursorRect(QTextCursor(box->document()->findBlockByNumber(2)));
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, third.center() + QPoint(4, 0));
    QCOMPARE(preview.LineStatus(), QStringLiteral("  Line: 3"));
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(preview.LineStatus(), QStringLiteral("  Line: 3"));
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(preview.LineStatus(), QStringLiteral("  Line: 4"));
  }

  void SelectedLines_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // Block positions of StyledReport(5): 0, 16, 29, 38, 47, 56, 65.
    QTest::newRow("whole lines up to the next line's start") << 29 << 56 << 2 << 4;
    // Ending at 56, which is block 5's start, leaves block 5 out; ending at 57 is one character
    // into it, so LastLine becomes 5.
    QTest::newRow("into the next line") << 29 << 57 << 2 << 5;
    // Position 40 is in block 3 and 20 in block 1; the range is ordered as 1 to 3 whichever end is
    // the anchor.
    QTest::newRow("backwards") << 40 << 20 << 1 << 3;
    QTest::newRow("caret only") << 40 << 40 << 3 << 3;
  }
  void SelectedLines() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, first);
    QFETCH(int, last);
    TFakeMain main;
    QString results;
    TFormPrintPreview preview(main, results, WriteReport(main, QStringLiteral("1Res.rtf"), StyledReport(5)),
                              nullptr);
    QTextCursor cursor(preview.TextBox()->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    preview.TextBox()->setTextCursor(cursor);
    const TPrintRange range = preview.SelectedLines();
    QCOMPARE(range.FirstLine, first);
    QCOMPARE(range.LastLine, last);
  }

  void SaveAs_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("rtf");
    // Only the lowercase .rtf extension saves rich text; .RTF and .txt save plain text.
    QTest::newRow("report.rtf is rich text") << "report.rtf" << true;
    QTest::newRow("report.RTF is plain text") << "report.RTF" << false;
    QTest::newRow("report.txt is plain text") << "report.txt" << false;
  }
  // The edited text is saved, and the owner's results name follows the saved file.
  void SaveAs() {
    QFETCH(QString, name);
    QFETCH(bool, rtf);
    TFakeMain main;
    QString results;
    TFormPrintPreview preview(main, results, WriteReport(main, QStringLiteral("1Res.rtf"), StyledReport()),
                              nullptr);
    preview.TextBox()->moveCursor(QTextCursor::End);
    preview.TextBox()->insertPlainText(QStringLiteral(" edited"));
    // The queued answer is the path the save dialog returns.
    main.SaveAnswers << main.Path(name);
    preview.TBSaveAsClick();
    // With an empty results name, the dialog suggests Results.rtf.
    QCOMPARE(main.Suggested, QStringList{QStringLiteral("Results.rtf")});
    // A successful save writes the saved path back into the owner's results string.
    QCOMPARE(results, main.Path(name));
    const QByteArray saved = ReadAll(main.Path(name));
    QCOMPARE(saved.startsWith("{\\rtf"), rtf);
    QVERIFY(saved.contains("Line 003 edited"));
    // Plain text is saved with CRLF line ends.
    if (!rtf) QVERIFY(saved.startsWith("Vardelo - 1.1.2\r\nUpper primer\r\nLine 001\r\n"));
    // Reading the saved RTF back still gives a bold first run, the header.
    if (rtf) QVERIFY(ReadRtf(saved.toStdString()).Paragraphs.at(0).Runs.at(0).Format.Bold);
  }

  // A save that fails half-way reports the file error, keeps the old file and the owner's name.
  void FailedSaveChangesNothing() {
    TFakeMain main;
    QString results = main.Path(QStringLiteral("old.rtf"));
    const QByteArray old("old report");
    QVERIFY(WriteFile(results, old));
    TFormPrintPreview preview(main, results, WriteReport(main, QStringLiteral("1Res.rtf"), StyledReport(200)),
                              nullptr);
    // The first save goes to a new file and the second overwrites the old one, so both kinds of
    // target are tried under the limit.
    main.SaveAnswers << main.Path(QStringLiteral("new.rtf")) << results;
    {
      // While this object lives, the write limit of 64 makes each save of the 200-line report fail
      // partway, as the test's heading puts it.
      const testing::TWriteLimit full(64);
      preview.TBSaveAsClick();
      preview.TBSaveAsClick();
    }
    // Both dialogs suggest the unchanged results name, which shows that the first failure did not
    // replace it.
    QCOMPARE(main.Suggested, (QStringList{results, results}));
    QCOMPARE(results, main.Path(QStringLiteral("old.rtf")));
    QCOMPARE(ReadAll(results), old);
    QVERIFY(!QFile::exists(main.Path(QStringLiteral("new.rtf"))));
    // Each failed save adds one error message; the first one names new.rtf.
    QCOMPARE(main.PromptScript.Messages.size(), 2);
    QVERIFY(
        main.PromptScript.Messages.at(0).startsWith(QStringLiteral("error: The file could not be saved!")));
    QVERIFY(main.PromptScript.Messages.at(0).contains(QStringLiteral("new.rtf")));
  }

  // A real print to PDF: every line once, in order, each sheet ending with its footer.
  void PrintsAllPagesToPdf() {
    // The test fails rather than being skipped when pdftotext is not installed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
      QFAIL("pdftotext is missing: run scripts/install-deps.sh");
    TFakeMain main;
    QString results;
    constexpr int kLines = 120;
    TFormPrintPreview preview(main, results,
                              WriteReport(main, QStringLiteral("1Res.rtf"), StyledReport(kLines)), nullptr);
    // A default TPrintChoice accepts the print dialog, and the fake printer writes print.pdf into
    // the fake main's folder.
    main.PrintAnswers << TPrintChoice{};
    preview.PrintDialogExecuteClick();
    QVERIFY(main.PromptScript.Messages.isEmpty());
    QCOMPARE(main.Printer().docName(), QStringLiteral("Vardelo"));

    const QStringList pages = PdfPages(main.Path(QStringLiteral("print.pdf")));
    // The page count offered to the dialog once must equal the number of pages in the PDF.
    QCOMPARE(main.OfferedPages.size(), 1);
    QCOMPARE(pages.size(), main.OfferedPages.first());
    QVERIFY(pages.size() >= 2);
    QStringList expected{"Vardelo", "-", "1.1.2", "Upper", "primer"};
    for (int i = 1; i <= kLines; ++i)
      expected << QStringLiteral("Line") << QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
    QStringList printed;
    for (int page = 0; page < pages.size(); ++page) {
      QStringList words = Words(pages[page]);
      // The last two words of each page are its footer, "Page" and the 1-based page number; the
      // rest must join into the full report in order.
      QCOMPARE(words.mid(words.size() - 2), (QStringList{"Page", QString::number(page + 1)}));
      printed << words.mid(0, words.size() - 2);
    }
    QCOMPARE(printed, expected);
  }

  void CancelledOrFailedPrint() {
    TFakeMain main;
    QString results;
    TFormPrintPreview preview(main, results, WriteReport(main, QStringLiteral("1Res.rtf"), StyledReport()),
                              nullptr);
    // With no print answer queued, the dialog counts as cancelled: no PDF is written and no
    // message is shown.
    preview.PrintDialogExecuteClick();
    QVERIFY(!QFile::exists(main.Path(QStringLiteral("print.pdf"))));
    QVERIFY(main.PromptScript.Messages.isEmpty());

    // Output into a folder that doesn't exist makes the accepted print fail with a single error
    // message.
    main.Printer().setOutputFileName(main.Path(QStringLiteral("no-folder/print.pdf")));
    main.PrintAnswers << TPrintChoice{};
    preview.PrintDialogExecuteClick();
    QCOMPARE(
        main.PromptScript.Messages,
        QStringList{QStringLiteral("error: The report could not be printed: the printer is not available.")});
  }
};

QTEST_MAIN(TPrintPreviewTest)
#include "printpreview_test.moc"
