#pragma once

#include <QAbstractTableModel>

#include "search/paircolumns.h"

namespace vardelo {

class TPrimerPairList;

// The pair list as table rows, read on request from the window's pair list. The row count is what
// the view was last given (RefreshPairs), so a search may keep appending meanwhile.
class TPairListModel final : public QAbstractTableModel {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TPairListModel)

 public:
  // The columns of pairs not checked against a genome; the product count follows them for pairs
  // that were.
  static constexpr int kColumnCount = [] {
    int count = 0;
    for (const TPairColumnInfo& column : kPairColumns) count += PairColumnShown(column, false) ? 1 : 0;
    return count;
  }();
  static constexpr int kCheckedColumnCount = static_cast<int>(kPairColumns.size());

  explicit TPairListModel(const TPrimerPairList& pairs, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // Resets the rows to the pair list's current count, and the columns to whether its pairs were checked
  // against a genome.
  void Reload();
  // Takes one row out after the pair list dropped that pair.
  void RemovedRow(int row);
  void SetDecimalSeparator(char separator);

  // The cell text of `column` for `pair`, as the list shows it.
  static QString CellText(const TPrimerPair& pair, TPairColumn column, char decimalSeparator);
  static int ColumnWidth(int column);

 private:
  const TPrimerPairList& m_pairs;
  int m_rowCount = 0;
  int m_columnCount = kColumnCount;
  char m_decimalSeparator = '.';
};

}  // namespace vardelo
