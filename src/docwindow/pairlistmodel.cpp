/*
 * Serves the primer pair list to Qt views as a flat table. Row and column counts are cached by
 * Reload and RemovedRow, while cells are read from the list on request. The column table drives
 * the captions, alignment, widths and text. Rows are striped in two colours.
 */
#include "docwindow/pairlistmodel.h"

#include <algorithm>
#include <limits>

#include <QBrush>
#include <QColor>

#include "search/primerpairlist.h"

namespace vardelo {

namespace {

// Maps a column's alignment from the column table to Qt; the final return covers a value outside
// the three listed cases.
Qt::Alignment AlignmentOf(int column) {
  switch (kPairColumns[std::size_t(column)].Alignment) {
    case TColumnAlignment::Left:
      return Qt::AlignLeft;
    case TColumnAlignment::Center:
      return Qt::AlignHCenter;
    case TColumnAlignment::Right:
      return Qt::AlignRight;
  }
  return Qt::AlignLeft;
}

const QColor kEvenRow(223, 238, 255);
const QColor kOddRow(254, 252, 203);
}  // namespace

TPairListModel::TPairListModel(const TPrimerPairList& pairs, QObject* parent)
    : QAbstractTableModel(parent), m_pairs(pairs) {}

int TPairListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rowCount; }

int TPairListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_columnCount;
}

QVariant TPairListModel::data(const QModelIndex& index, int role) const {
  // Indexes are checked against the cached counts, not against the list, which may have grown
  // since the last Reload.
  if (!index.isValid() || index.row() >= m_rowCount || index.column() >= m_columnCount) return {};
  switch (role) {
    case Qt::DisplayRole: {
      // A null pair gives an empty cell instead of failing.
      const TPrimerPair* pair = m_pairs.Pair(index.row());
      return pair != nullptr
                 ? CellText(*pair, kPairColumns[std::size_t(index.column())].Id, m_decimalSeparator)
                 : QString();
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(AlignmentOf(index.column()) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      // Row 0 gets the first colour, row 1 the second, and so on.
      return QBrush(index.row() % 2 == 0 ? kEvenRow : kOddRow);
    case Qt::ForegroundRole:
      return QBrush(Qt::black);
    default:
      return {};
  }
}

QVariant TPairListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= m_columnCount) return {};
  const TPairColumnInfo& column = kPairColumns[std::size_t(section)];
  if (role == Qt::DisplayRole)
    return QString::fromLatin1(column.Caption.data(), qsizetype(column.Caption.size()));
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(AlignmentOf(section) | Qt::AlignVCenter);
  return {};
}

void TPairListModel::Reload() {
  beginResetModel();
  // The list's 64-bit count is clamped to int, the type Qt's row counts use.
  m_rowCount = static_cast<int>(std::min<std::int64_t>(m_pairs.Count(), std::numeric_limits<int>::max()));
  bool checked = false;
  // The scan stops at the first pair with products >= 0. For example, if pairs 0 and 1 hold -1 and
  // pair 2 holds 0, the product column is shown.
  for (int row = 0; row < m_rowCount && !checked; ++row) {
    const TPrimerPair* pair = m_pairs.Pair(row);
    checked = pair != nullptr && pair->products >= 0;
  }
  m_columnCount = checked ? kCheckedColumnCount : kColumnCount;
  endResetModel();
}

void TPairListModel::RemovedRow(int row) {
  if (row < 0 || row >= m_rowCount) return;
  // Removing a single row, rather than resetting, lets the view keep the other rows as they are.
  beginRemoveRows({}, row, row);
  --m_rowCount;
  endRemoveRows();
}

void TPairListModel::SetDecimalSeparator(char separator) {
  m_decimalSeparator = separator;
  if (m_rowCount > 0) {
    // Only the columns from TmDifference through GCDifference, in column order, are reported
    // changed; no signal is sent for an empty list.
    emit dataChanged(index(0, int(TPairColumn::TmDifference)),
                     index(m_rowCount - 1, int(TPairColumn::GCDifference)), {Qt::DisplayRole});
  }
}

QString TPairListModel::CellText(const TPrimerPair& pair, TPairColumn column, char decimalSeparator) {
  const TPairColumnInfo& info = PairColumn(column);
  // The cell text is the column's prefix, then the formatted value, then its unit.
  std::string text(info.ListPrefix);
  text += PairCellText(pair, column, decimalSeparator);
  text += info.ListUnit;
  return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

int TPairListModel::ColumnWidth(int column) {
  // Any column outside the table gets width 10.
  return column >= 0 && column < kCheckedColumnCount ? kPairColumns[std::size_t(column)].Width : 10;
}

}  // namespace vardelo
