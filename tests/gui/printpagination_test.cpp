/*
 * Tests the print pagination helpers as plain functions with no window: line height from point
 * size and resolution, lines per page and per sheet, sheet count, and the split of lines into
 * sheets. The split is tested for a full print, a page range and a selection. Describe turns each
 * sheet into a compact "page:first-last" text and checks that every line sits in the expected
 * consecutive slot.
 */
#include <QStringList>
#include <QtTest>

#include "docwindow/printpagination.h"

using namespace vardelo;

namespace {

using TKind = TPrintRange::TKind;

TPrintRange Pages(int from, int to) {
  TPrintRange range;
  range.Kind = TKind::PageRange;
  range.FromPage = from;
  range.ToPage = to;
  return range;
}

TPrintRange Selection(int first, int last) {
  TPrintRange range;
  range.Kind = TKind::Selection;
  range.FirstLine = first;
  range.LastLine = last;
  return range;
}

// "page:first-last" per sheet with 1-based line numbers; fails when a sheet's lines are not
// consecutive in consecutive slots from the top (slot 3).
QString Describe(const std::vector<TPrintSheet>& sheets) {
  QStringList parts;
  for (const TPrintSheet& sheet : sheets) {
    if (sheet.Lines.empty()) {
      parts << QStringLiteral("%1:empty").arg(sheet.PageNumber);
      continue;
    }
    for (std::size_t i = 0; i < sheet.Lines.size(); ++i) {
      // Line i of a sheet must be the next line index and sit in slot 3 + i, so the first line is
      // in slot 3.
      const TPrintedLine expected{sheet.Lines.front().Index + int(i), 3 + int(i)};
      // A mismatch returns a marker instead of the description, so the comparison fails and names
      // the page.
      if (!(sheet.Lines[i] == expected)) return QStringLiteral("gap on page %1").arg(sheet.PageNumber);
    }
    parts << QStringLiteral("%1:%2-%3")
                 .arg(sheet.PageNumber)
                 .arg(sheet.Lines.front().Index + 1)
                 .arg(sheet.Lines.back().Index + 1);
  }
  return parts.join(QLatin1Char(' '));
}

}  // namespace

// Needed for TPrintRange to be a QTest data column.
Q_DECLARE_METATYPE(vardelo::TPrintRange)

class TPrintPaginationTest : public QObject {
  Q_OBJECT

 private slots:
  void LineHeight_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("height");
    // 10 x 600 / 72 = 83.3 -> 83, + 16 = 99, + 19 = 118.
    QTest::newRow("10 pt at 600 dpi") << 10 << 600 << 118;
    // 66.7 -> 67, + 13 = 80, + 16 = 96.
    QTest::newRow("8 pt at 600 dpi") << 8 << 600 << 96;
    // 166.7 -> 167, + 33 = 200, + 40 = 240.
    QTest::newRow("10 pt at 1200 dpi") << 10 << 1200 << 240;
    // 75 exactly, + 15 = 90, + 18 = 108.
    QTest::newRow("18 pt at 300 dpi") << 18 << 300 << 108;
  }
  void LineHeight() {
    QFETCH(int, points);
    QFETCH(int, dpi);
    QFETCH(int, height);
    QCOMPARE(PrintLineHeight(points, dpi), height);
  }

  void LinesPerPage() {
    QCOMPARE(PrintLinesPerPage(6600, 118), 51);
    // 48 is slots 3 through 50 of a 51-line page, the layout the Sheets cases use.
    QCOMPARE(LinesPerSheet(51), 48);
    // A page with no room for the margins still prints a line per sheet.
    QCOMPARE(LinesPerSheet(PrintLinesPerPage(300, 118)), 1);
  }

  // The dialog offers the sheets a full print gives, a last part-filled one included.
  void PageCount_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("pages");
    // With 48 lines per sheet, 100 lines fill 48 + 48 + 4, giving three sheets; 96 fill exactly
    // two and 97 spill into a third.
    QTest::newRow("100 lines") << 100 << 3;
    QTest::newRow("96 lines fill two sheets") << 96 << 2;
    QTest::newRow("97 lines") << 97 << 3;
    QTest::newRow("one line") << 1 << 1;
    QTest::newRow("no lines") << 0 << 0;
  }
  void PageCount() {
    QFETCH(int, lines);
    QFETCH(int, pages);
    QCOMPARE(PrintPageCount(lines, 51), pages);
  }

  // L = 51: a sheet holds lines in slots 3..50.
  void Sheets_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<TPrintRange>("range");
    QTest::addColumn<QString>("sheets");
    // A default TPrintRange prints every line.
    QTest::newRow("all of 100 lines") << 100 << TPrintRange{} << "1:1-48 2:49-96 3:97-100";
    QTest::newRow("the last line fills a sheet: no footer-only sheet")
        << 96 << TPrintRange{} << "1:1-48 2:49-96";
    QTest::newRow("one line") << 1 << TPrintRange{} << "1:1-1";
    QTest::newRow("no lines, no sheets") << 0 << TPrintRange{} << "";
    QTest::newRow("pages 2 to 2 print the second sheet") << 100 << Pages(2, 2) << "2:49-96";
    QTest::newRow("pages 2 to 3") << 100 << Pages(2, 3) << "2:49-96 3:97-100";
    // A range that starts past the last sheet yields no sheets at all.
    QTest::newRow("pages past the end") << 100 << Pages(4, 5) << "";
    // Sheets of a selection are numbered from 1, and indices 9 to 59 give 51 lines: 48 on the
    // first sheet and 3 on the second.
    QTest::newRow("a selection starts at page 1") << 100 << Selection(9, 59) << "1:10-57 2:58-60";
    QTest::newRow("a one-line selection") << 100 << Selection(99, 99) << "1:100-100";
  }
  void Sheets() {
    QFETCH(int, lines);
    QFETCH(TPrintRange, range);
    QFETCH(QString, sheets);
    QCOMPARE(Describe(PaginateLines(lines, 51, range)), sheets);
  }
};

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TPrintPaginationTest)
#include "printpagination_test.moc"
