#pragma once

#include <optional>

#include <QTableView>

#include "docwindow/pairlistmodel.h"
#include "search/primerpair.h"

class QMenu;
class QAction;

namespace vardelo {

class TPrimerMolInfo;
class TPrimerPairList;

// The pair list view of the "P&rimer pairs" page: a read-only table with one whole-row selection,
// sorted by clicking a column or through its context menu. When a document is attached, every change
// of a row's selected state places that row's pair into the document.
class TFramePrimerList final : public QTableView {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFramePrimerList)

 public:
  explicit TFramePrimerList(TPrimerPairList& pairs, QWidget* parent = nullptr);

  // The document that selected pairs are placed into; nullptr to only emit PairSelected.
  void SetDocument(TPrimerMolInfo* document) { m_document = document; }
  void SetDecimalSeparator(char separator);

  // Empties the view, takes the pair list's count as row count and redraws.
  void RefreshPairs();
  // Sorts by the column's key (alternating direction, kept by the pair list) and refreshes;
  // column 0 and columns without a key only redraw.
  void ColumnClick(int column);
  // The context menu's sort commands; each acts only when the list has rows.
  void SortByUpperPosition();
  void SortByLowerPosition();
  void SortByProductLength();
  void SortByTmDifference();
  void SortByGCDifference();
  // "Delete selected primer pair": removes the selected pair from the list and the view.
  void PPDeletePrimerPair();
  // Puts the selected pair's upper / lower primer (5'->3') on the clipboard; nothing without a selection.
  void CopyUpperPrimer();
  void CopyLowerPrimer();
  // Selects `row` (the window selects row 0 after a search).
  void SelectRow(int row);

  // Shown across the list while it has no rows (a search that found no pair); empty for none.
  void SetEmptyText(const QString& text);
  QString EmptyText() const { return m_emptyText; }

  // The selected row, or -1.
  int SelectedRow() const;
  // The sort key of a column, none for column 0.
  static std::optional<TPairSortKey> ColumnSortKey(int column);
  QMenu* ContextMenu() const { return m_menu; }
  // "Export order sheet..." of the context menu; the window carries it out (every pair of the list).
  QAction* ExportOrderSheetAction() const { return m_exportOrderSheet; }
  TPairListModel& Model() { return m_model; }

 signals:
  // A row was selected or deselected; `row` indexes the pair list.
  void PairSelected(int row);
  // "Add pair to set" on the selected row.
  void AddPairToSetRequested(int row);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void BuildMenu();
  void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
  void CopyPrimer(bool upper);

  TPrimerPairList& m_pairs;
  TPairListModel m_model;
  TPrimerMolInfo* m_document = nullptr;
  QString m_emptyText;
  QMenu* m_menu = nullptr;
  QAction* m_exportOrderSheet = nullptr;
  bool m_ignoreSelection = false;
};

// Places both primers of `pair` into the document, each keeping the document's current fixed flag.
// Failures are ignored: the document keeps whatever it could take.
void PlacePairInDocument(TPrimerMolInfo& document, const TPrimerPair& pair);

}  // namespace vardelo
