/*
 * Presents a document's primer set as a Qt table with one row per pair. The set lives in
 * TPrimerSetStore. Each change copies the set, edits the copy with the set-editing helpers and
 * writes it back through Store, which resets the model and emits SetChanged. Only the name column
 * is editable: setData goes through RenamePair, which checks the new name and emits RenameRefused
 * with the reason when it is rejected.
 */
#include "panelwindow/primersetmodel.h"

#include <algorithm>
#include <utility>

#include "guikit/latin1.h"
#include "panel/setediting.h"
#include "panelwindow/primersetstore.h"

namespace vardelo {

namespace {

// The first primer of a side, and how many alternatives follow it.
QString SideText(const TSetPair& pair, TPrimerSide side) {
  QString text;
  int alternatives = 0;
  for (const TSetPrimer& primer : pair.primers) {
    if (primer.side != side) continue;
    if (text.isEmpty())
      text = Latin1(primer.sequence);
    else
      ++alternatives;
  }
  // For example, a side with two primers shows the first one's bases followed by " (+1 alt)".
  if (alternatives > 0) text += QStringLiteral(" (+%1 alt)").arg(alternatives);
  return text;
}

}  // namespace

QString SpanText(const TRecordSpan& span) {
  // Spans are shown one-based: start 99 and end 200 on chr1 appear as "chr1:100-200".
  return QStringLiteral("%1:%2-%3").arg(Latin1(span.chrom)).arg(span.start + 1).arg(span.end);
}

TPrimerSetModel::TPrimerSetModel(TPrimerSetStore& store, QObject* parent)
    : QAbstractTableModel(parent), m_store(store) {}

const TPrimerSet& TPrimerSetModel::Set() const { return m_store.PrimerSet(); }

void TPrimerSetModel::Store(TPrimerSet set) {
  // The reset brackets the store write, so views drop all their indexes; SetChanged follows for
  // listeners other than views.
  beginResetModel();
  m_store.SetPrimerSet(std::move(set));
  endResetModel();
  emit SetChanged();
}

int TPrimerSetModel::AddPair(TSetPair pair) {
  TPrimerSet set = Set();
  // FreePairName picks an unused name before the pair joins the set, and RenameSetPair then
  // applies it to the new last row.
  const std::string name = FreePairName(set, pair.name);
  set.pairs.push_back(std::move(pair));
  const int row = int(set.pairs.size()) - 1;
  RenameSetPair(set, row, name);
  Store(std::move(set));
  return row;
}

void TPrimerSetModel::RemovePairs(std::vector<int> rows) {
  // Sorting, dropping duplicates and erasing from the highest row down keep the lower rows'
  // indexes valid, and out-of-range rows are ignored; for example, rows {2, 0, 2} erase row 2 and
  // then row 0.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  TPrimerSet set = Set();
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    if (*row >= 0 && std::size_t(*row) < set.pairs.size()) set.pairs.erase(set.pairs.begin() + *row);
  }
  Store(std::move(set));
}

QString TPrimerSetModel::RenamePair(int row, const QString& name) {
  TPrimerSet set = Set();
  // The name is trimmed first; PairNameProblem returns a non-empty reason when the name is
  // refused, and the set is then left unchanged.
  const std::string text = name.trimmed().toStdString();
  const std::string problem = PairNameProblem(set, row, text);
  if (!problem.empty()) return QString::fromStdString(problem);
  RenameSetPair(set, row, text);
  Store(std::move(set));
  return {};
}

void TPrimerSetModel::ReplaceSet(TPrimerSet set) { Store(std::move(set)); }

void TPrimerSetModel::SetPools(const std::vector<int>& pools, int count, TPoolNames names) {
  TPrimerSet set = Set();
  // Pool numbers are copied only for the pairs both lists cover; extra entries on either side are
  // ignored.
  for (std::size_t k = 0; k < set.pairs.size() && k < pools.size(); ++k) set.pairs[k].pool = pools[k];
  // With Keep, the existing pool names survive up to `count` of them, and a negative count keeps
  // none; otherwise all are dropped. The kept names are then copied over the front of the names
  // NumberPools leaves.
  std::vector<std::string> kept = names == TPoolNames::Keep ? set.poolNames : std::vector<std::string>{};
  kept.resize(std::min(kept.size(), std::size_t(std::max(count, 0))));
  set.NumberPools(count);
  std::copy(kept.begin(), kept.end(), set.poolNames.begin());
  Store(std::move(set));
}

void TPrimerSetModel::Reload() {
  // An empty reset, for when the store was changed by other means, so views rebuild from it.
  beginResetModel();
  endResetModel();
  emit SetChanged();
}

int TPrimerSetModel::rowCount(const QModelIndex& parent) const {
  // A flat table: any valid parent has no rows.
  return parent.isValid() ? 0 : int(Set().pairs.size());
}

int TPrimerSetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant TPrimerSetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  // Tooltips carry the same text as the cell.
  if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole) return {};
  const TSetPair& pair = Set().pairs[std::size_t(index.row())];
  switch (index.column()) {
    case ColumnName:
      return Latin1(pair.name);
    case ColumnUpper:
      return SideText(pair, TPrimerSide::Upper);
    case ColumnLower:
      return SideText(pair, TPrimerSide::Lower);
    case ColumnPool:
      // The pool column shows the set's name for the pair's pool number.
      return Latin1(Set().PoolName(pair.pool));
    case ColumnAmplicon:
      return pair.amplicon ? SpanText(*pair.amplicon) : QString();
    case ColumnTarget:
      return Latin1(pair.target);
    default:
      return {};
  }
}

QVariant TPrimerSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  static const char* const kCaptions[ColumnCount] = {
      "Name", "Upper primer (5'-3')", "Lower primer (5'-3')", "Pool", "Amplicon", "Target"};
  // Sections outside the six columns give an empty QVariant.
  return section >= 0 && section < ColumnCount ? QString::fromLatin1(kCaptions[section]) : QVariant();
}

Qt::ItemFlags TPrimerSetModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.isValid() && index.column() == ColumnName) flags |= Qt::ItemIsEditable;
  return flags;
}

bool TPrimerSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Only edits of the name column are handled; a refused name emits RenameRefused and returns
  // false, so the view keeps the old name.
  if (role != Qt::EditRole || !index.isValid() || index.column() != ColumnName) return false;
  const QString problem = RenamePair(index.row(), value.toString());
  if (problem.isEmpty()) return true;
  emit RenameRefused(problem);
  return false;
}

}  // namespace vardelo
