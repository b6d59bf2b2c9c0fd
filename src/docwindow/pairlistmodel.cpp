#include "docwindow/pairlistmodel.h"

#include <algorithm>
#include <limits>

#include <QBrush>
#include <QColor>

#include "search/primerpairlist.h"
#include "settings/profilevalues.h"

namespace vardelo {

namespace {

struct TColumn {
  const char* Caption;
  int Width;
  Qt::Alignment Alignment;
};

constexpr TColumn kColumns[TPairListModel::kColumnCount] = {
    {"Index", 60, Qt::AlignLeft},
    {"Upper primer 5' --> 3'", 200, Qt::AlignLeft},
    {"Pos", 60, Qt::AlignLeft},
    {"Length", 60, Qt::AlignLeft},
    {"Lower primer 5' --> 3'", 200, Qt::AlignRight},
    {"Pos", 60, Qt::AlignRight},
    {"Length", 60, Qt::AlignRight},
    {"Tm diff", 70, Qt::AlignHCenter},
    {"GC% diff", 80, Qt::AlignHCenter},
    {"PCR length", 95, Qt::AlignRight},
};

const QColor kEvenRow(223, 238, 255);
const QColor kOddRow(254, 252, 203);
const QString kNotAvailable = QStringLiteral("N/A");

bool IsCustom(const TPairedPrimer& primer) { return primer.fixed && primer.position == -1; }

}  // namespace

TPairListModel::TPairListModel(const TPrimerPairList& pairs, QObject* parent)
    : QAbstractTableModel(parent), m_pairs(pairs) {}

int TPairListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rowCount; }

int TPairListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant TPairListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_rowCount || index.column() >= kColumnCount) return {};
  switch (role) {
    case Qt::DisplayRole: {
      const TPrimerPair* pair = m_pairs.Pair(index.row());
      return pair != nullptr ? CellText(*pair, index.column(), m_decimalSeparator) : QString();
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(kColumns[index.column()].Alignment | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      return QBrush(index.row() % 2 == 0 ? kEvenRow : kOddRow);
    case Qt::ForegroundRole:
      return QBrush(Qt::black);
    default:
      return {};
  }
}

QVariant TPairListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
  if (role == Qt::DisplayRole) return QString::fromLatin1(kColumns[section].Caption);
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(kColumns[section].Alignment | Qt::AlignVCenter);
  return {};
}

void TPairListModel::Reload() {
  beginResetModel();
  m_rowCount = static_cast<int>(std::min<std::int64_t>(m_pairs.Count(), std::numeric_limits<int>::max()));
  endResetModel();
}

void TPairListModel::RemovedRow(int row) {
  if (row < 0 || row >= m_rowCount) return;
  beginRemoveRows({}, row, row);
  --m_rowCount;
  endRemoveRows();
}

void TPairListModel::SetDecimalSeparator(char separator) {
  m_decimalSeparator = separator;
  if (m_rowCount > 0) emit dataChanged(index(0, 7), index(m_rowCount - 1, 8), {Qt::DisplayRole});
}

QString TPairListModel::CellText(const TPrimerPair& pair, int column, char decimalSeparator) {
  switch (column) {
    case 0:
      return QStringLiteral("  ") + QString::number(static_cast<qint64>(pair.serial) + 1);
    case 1:
      return QString::fromLatin1(pair.upper.sequence);
    case 2:
      return pair.upper.position == -1 ? kNotAvailable : QString::number(pair.upper.position);
    case 3:
      return QString::number(pair.upper.length);
    case 4:
      return QString::fromLatin1(pair.lower.reversed);
    case 5:
      return pair.lower.position == -1 ? kNotAvailable
                                       : QString::number(pair.lower.position + pair.lower.length - 1);
    case 6:
      return QString::number(pair.lower.length);
    case 7:
      return QString::fromLatin1(FormatFixed(pair.tmDifference, 1, decimalSeparator)) +
             QStringLiteral(" \u00B0C");
    case 8:
      return QString::fromLatin1(FormatFixed(pair.gcDifference, 1, decimalSeparator)) + QStringLiteral(" %");
    case 9:
      // Exactly one custom half: the product has no length on the sequence.
      return IsCustom(pair.upper) != IsCustom(pair.lower) ? kNotAvailable
                                                          : QString::number(pair.productLength);
    default:
      return {};
  }
}

int TPairListModel::ColumnWidth(int column) {
  return column >= 0 && column < kColumnCount ? kColumns[column].Width : 10;
}

}  // namespace vardelo
