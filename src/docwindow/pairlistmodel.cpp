#include "docwindow/pairlistmodel.h"

#include "search/primerpairlist.h"

namespace vardelo {

TPairListModel::TPairListModel(const TPrimerPairList& pairs, QObject* parent)
    : QAbstractTableModel(parent), m_pairs(pairs) {}
int TPairListModel::rowCount(const QModelIndex&) const { return m_rowCount; }
int TPairListModel::columnCount(const QModelIndex&) const { return kColumnCount; }
QVariant TPairListModel::data(const QModelIndex&, int) const { return {}; }
QVariant TPairListModel::headerData(int, Qt::Orientation, int) const { return {}; }
void TPairListModel::Reload() {}
void TPairListModel::RemovedRow(int) {}
void TPairListModel::SetDecimalSeparator(char separator) { m_decimalSeparator = separator; }
QString TPairListModel::CellText(const TPrimerPair&, int, char) { return {}; }
int TPairListModel::ColumnWidth(int) { return 60; }

}  // namespace vardelo
