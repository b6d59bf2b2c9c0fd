/*
 * Drives TFramePrimerList, a table view over a TPrimerPairList, through Qt Test. Each slot builds
 * its own pair list, wraps it in a view and calls RefreshPairs before reading cells, then checks
 * texts, columns, colours, sorting, selection, deletion, clipboard copies or the context menu.
 * Cell reads display text through the view's model, so every check sees the current row order.
 * Slots that send real header clicks or key presses show the view and wait for it first. Selection
 * and deletion slots attach a TPrimerMolInfo, whose primer positions show what the view placed.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "docwindow/frameprimerlist.h"
#include "paneltestsupport.h"

using namespace vardelo;
using namespace vardelo::test;

namespace {

// Three pairs in acceptance order; Tm differences 2.5, 0.5, 1.0.
void Fill(TPrimerPairList& pairs) {
  // The GC differences 5.0, 12.25, 0.0 and the product lengths 410, 290, 320 run in other orders
  // than the Tm differences, so each sort gives its own row order.
  pairs.Append(MakePair(11, 401, 2.5F, 5.0F, 410));
  pairs.Append(MakePair(31, 301, 0.5F, 12.25F, 290));
  pairs.Append(MakePair(51, 351, 1.0F, 0.0F, 320));
}

// Reads through the view's model, so the text follows whatever sort is in force.
QString Cell(TFramePrimerList& view, int row, int column) {
  return view.model()->index(row, column).data().toString();
}

// Clicks 5 pixels inside a section's left edge at half the header height; it is used only after
// the view is shown and exposed, so the section positions are on screen.
void ClickColumn(TFramePrimerList& view, int column) {
  QHeaderView* header = view.horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

}  // namespace

class TFramePrimerListTest : public QObject {
  Q_OBJECT

 private slots:
  // Cells run: row number padded to three characters, upper sequence, position and length, lower
  // sequence, position and length, Tm difference, GC difference, product. A lower primer at 401
  // shows as 420, its last base 401 + 20 - 1, and 12.25 shows as 12.3.
  void CellTexts_data() {
    QTest::addColumn<bool>("upperCustom");
    QTest::addColumn<bool>("lowerCustom");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("located pair") << false << false << QStringList{"  1", "ACGTACGTACGTACGTACGT", "11",
                                                                   "20",  "GGCCAAAATTTTGGGGCCCC", "420",
                                                                   "20",  "2.5 \u00B0C",          "12.3 %",
                                                                   "410"};
    QTest::newRow("custom lower: N/A position and product")
        << false << true
        << QStringList{"  1", "ACGTACGTACGTACGTACGT", "11",     "20", "GGCCAAAATTTTGGGGCCCC", "N/A",
                       "20",  "2.5 \u00B0C",          "12.3 %", "N/A"};
    // With both primers custom the upper position is N/A as well, and the product column shows the
    // stored -1 as it is.
    QTest::newRow("both custom: the stored product length")
        << true << true
        << QStringList{"  1", "ACGTACGTACGTACGTACGT", "N/A",    "20", "GGCCAAAATTTTGGGGCCCC", "N/A",
                       "20",  "2.5 \u00B0C",          "12.3 %", "-1"};
  }
  void CellTexts() {
    QFETCH(bool, upperCustom);
    QFETCH(bool, lowerCustom);
    QFETCH(QStringList, cells);
    TPrimerPairList pairs;
    // Pairs with a custom primer are stored with product length -1, the others with 410.
    pairs.Append(
        MakePair(11, 401, 2.5F, 12.25F, upperCustom || lowerCustom ? -1 : 410, upperCustom, lowerCustom));
    TFramePrimerList view(pairs);
    // Fixing the separator makes the Tm and GC texts match the expected '.' strings.
    view.SetDecimalSeparator('.');
    view.RefreshPairs();
    QStringList shown;
    for (int column = 0; column < TPairListModel::kColumnCount; ++column) shown << Cell(view, 0, column);
    QCOMPARE(shown, cells);
  }

  void ColumnsAndRowColours() {
    TPrimerPairList pairs;
    Fill(pairs);
    TFramePrimerList view(pairs);
    view.RefreshPairs();
    QAbstractItemModel* model = view.model();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Upper primer 5' --> 3'"));
    QCOMPARE(model->headerData(9, Qt::Horizontal).toString(), QStringLiteral("PCR length"));
    QCOMPARE(view.columnWidth(9), 95);
    // Column 4, the lower sequence, is right-aligned and column 7, the Tm difference, centred;
    // only the horizontal bits of the alignment are compared.
    QCOMPARE(model->index(0, 4).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
    QCOMPARE(model->index(0, 7).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    // Rows alternate two background colours: rows 0 and 2 share one and row 1 has the other, and
    // row 2 is read at column 3 to show the colour covers the row.
    QCOMPARE(model->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(223, 238, 255));
    QCOMPARE(model->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(254, 252, 203));
    QCOMPARE(model->index(2, 3).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(223, 238, 255));
  }

  // The product count is a column only for pairs a search checked against a genome.
  void ProductsColumnFollowsTheCheck() {
    TPrimerPairList pairs;
    Fill(pairs);
    TFramePrimerList view(pairs);
    view.RefreshPairs();
    QCOMPARE(view.model()->columnCount(), 10);
    TPrimerPairList checked;
    // Copies the first pair and marks it checked with one product; its own list and view gain the
    // eleventh column, while the unchecked list kept ten.
    auto pair = std::make_unique<TPrimerPair>(*pairs.Pair(0));
    pair->products = 1;
    checked.Append(std::move(pair));
    TFramePrimerList checkedView(checked);
    checkedView.RefreshPairs();
    QCOMPARE(checkedView.model()->columnCount(), 11);
    QCOMPARE(checkedView.model()->headerData(10, Qt::Horizontal).toString(), QStringLiteral("Products"));
    QCOMPARE(Cell(checkedView, 0, 10), QStringLiteral("1"));
    QCOMPARE(checkedView.columnWidth(10), 80);
  }

  // Every sort reverses the previous direction, whichever column asked for it; column 0 never sorts.
  void ColumnClicksAlternateTheDirection() {
    TPrimerPairList pairs;
    Fill(pairs);
    TFramePrimerList view(pairs);
    view.SetDecimalSeparator('.');
    // Shown at a fixed size and waited for, so the header sections have on-screen positions for
    // ClickColumn.
    view.resize(1100, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.RefreshPairs();
    // Column 0 holds the row numbers: clicking it keeps the order and shows no sort indicator.
    ClickColumn(view, 0);
    QCOMPARE(Cell(view, 0, 0), QStringLiteral("  1"));
    QVERIFY(!view.horizontalHeader()->isSortIndicatorShown());
    // The first sort of a list is descending: Tm differences 2.5, 1.0, 0.5.
    ClickColumn(view, 7);
    QCOMPARE((QStringList{Cell(view, 0, 7), Cell(view, 1, 7), Cell(view, 2, 7)}),
             (QStringList{"2.5 \u00B0C", "1.0 \u00B0C", "0.5 \u00B0C"}));
    QVERIFY(view.horizontalHeader()->isSortIndicatorShown());
    QCOMPARE(view.horizontalHeader()->sortIndicatorSection(), 7);
    QCOMPARE(view.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    ClickColumn(view, 7);
    QCOMPARE((QStringList{Cell(view, 0, 7), Cell(view, 1, 7), Cell(view, 2, 7)}),
             (QStringList{"0.5 \u00B0C", "1.0 \u00B0C", "2.5 \u00B0C"}));
    QCOMPARE(view.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    ClickColumn(view, 2);  // third sort: descending again, now by upper position
    QCOMPARE((QStringList{Cell(view, 0, 2), Cell(view, 1, 2), Cell(view, 2, 2)}),
             (QStringList{"51", "31", "11"}));
    // The menu command shares the alternation with header clicks, so after three sorts it sorts
    // ascending: 290, 320, 410.
    view.SortByProductLength();  // fourth: ascending
    QCOMPARE((QStringList{Cell(view, 0, 9), Cell(view, 1, 9), Cell(view, 2, 9)}),
             (QStringList{"290", "320", "410"}));
    // Row numbers move with their pairs: the 290 product is the second pair filled, so the top row
    // shows 2.
    QCOMPARE(Cell(view, 0, 0), QStringLiteral("  2"));
  }

  // With no rows neither sort command runs, so the direction stays at its starting value and the
  // next sort is still descending.
  void SortCommandsNeedRows() {
    TPrimerPairList pairs;
    TFramePrimerList view(pairs);
    view.RefreshPairs();
    view.SortByTmDifference();
    view.SortByGCDifference();
    QVERIFY(!pairs.NextSortAscending());
  }

  void SelectionPlacesThePairInTheDocument() {
    TPrimerMolInfo doc;
    Prepare(doc, TDocState::SequenceOnly);
    TPrimerPairList pairs;
    Fill(pairs);
    TFramePrimerList view(pairs);
    view.SetDocument(&doc);
    QSignalSpy selected(&view, &TFramePrimerList::PairSelected);
    view.RefreshPairs();
    // Selecting row 1 writes the second pair's positions and upper length into the document.
    view.SelectRow(1);
    QCOMPARE(doc.UpperPos(), 31);
    QCOMPARE(doc.LowerPos(), 301);
    QCOMPARE(doc.UpperLength(), 20);
    view.SelectRow(2);
    QCOMPARE(doc.UpperPos(), 51);
    // Each SelectRow emits PairSelected once, carrying the selected row.
    QCOMPARE(selected.count(), 2);
    QCOMPARE(selected.last().at(0).toInt(), 2);
  }

  // Deleting must not place the pair that moves up into the deleted row.
  void DeleteKeepsTheDocumentAndDropsTheRow() {
    TPrimerMolInfo doc;
    Prepare(doc, TDocState::SequenceOnly);
    TPrimerPairList pairs;
    Fill(pairs);
    TFramePrimerList view(pairs);
    view.SetDocument(&doc);
    view.RefreshPairs();
    view.SelectRow(0);
    // Deleting row 0 drops it from list and model and clears the selection; the document keeps
    // upper position 11 instead of taking 31 from the pair that moved up.
    view.PPDeletePrimerPair();
    QCOMPARE(pairs.Count(), 2);
    QCOMPARE(view.model()->rowCount(), 2);
    QCOMPARE(Cell(view, 0, 0), QStringLiteral("  2"));
    QCOMPARE(doc.UpperPos(), 11);
    QCOMPARE(view.SelectedRow(), -1);
    view.PPDeletePrimerPair();  // nothing selected: nothing happens
    QCOMPARE(pairs.Count(), 2);
    // The Delete key of the focused list deletes the selected pair.
    view.show();
    // The key press reaches the list only when its window is active and the list has focus.
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.setFocus();
    view.SelectRow(1);
    QTest::keyClick(&view, Qt::Key_Delete);
    QCOMPARE(pairs.Count(), 1);
  }

  void CopyAndDeleteTheOnlyPair() {
    TPrimerPairList pairs;
    pairs.Append(MakePair(11, 401, 1.0F, 1.0F, 410));
    TFramePrimerList view(pairs);
    view.RefreshPairs();
    view.SelectRow(0);
    view.CopyUpperPrimer();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ACGTACGTACGTACGTACGT"));
    view.CopyLowerPrimer();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("GGCCAAAATTTTGGGGCCCC"));
    view.PPDeletePrimerPair();
    QCOMPARE(pairs.Count(), 0);
    QCOMPARE(view.model()->rowCount(), 0);
    // With the last pair gone no row is selected, so the copy leaves this marker text on the
    // clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    view.CopyUpperPrimer();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));
  }

  // Built without rows or RefreshPairs, the menu is already complete. Submenu entries are listed
  // indented by two spaces, and separators show as empty texts.
  void ContextMenuCommands() {
    TPrimerPairList pairs;
    TFramePrimerList view(pairs);
    QStringList texts;
    for (QAction* action : view.ContextMenu()->actions()) {
      texts << action->text();
      if (action->menu() != nullptr) {
        for (QAction* sub : action->menu()->actions()) texts << QStringLiteral("  ") + sub->text();
      }
    }
    QCOMPARE(texts,
             (QStringList{"Copy", "  Copy upper primer", "  Copy lower primer", "Delete selected primer pair",
                          "", "Sort", "  Sort by Upper primer position", "  Sort by Lower primer position",
                          "  Sort by PCR product Length", "  Sort by Tm difference",
                          "  Sort by GC difference", "", "Export order sheet...", "Add pair to set"}));
  }
};

QTEST_MAIN(TFramePrimerListTest)
#include "frameprimerlist_test.moc"
