#pragma once

#include <vector>

#include <QAbstractTableModel>

#include "panel/primerset.h"

namespace vardelo {

class TPrimerSetStore;

// The pairs of a primer set as a table (name, primers, pool, amplicon, target), and every change of
// the set the windows make: each goes to the store and is announced by SetChanged. The name column
// is edited in place to rename a pair.
class TPrimerSetModel final : public QAbstractTableModel {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TPrimerSetModel)

 public:
  enum TColumn {
    ColumnName,
    ColumnUpper,
    ColumnLower,
    ColumnPool,
    ColumnAmplicon,
    ColumnTarget,
    ColumnCount
  };

  explicit TPrimerSetModel(TPrimerSetStore& store, QObject* parent = nullptr);

  const TPrimerSet& Set() const;
  // Adds `pair` under a free name made from its own; returns its row.
  int AddPair(TSetPair pair);
  // Removes the pairs of `rows` (any order, duplicates ignored).
  void RemovePairs(std::vector<int> rows);
  // Renames the pair of `row`; the reason when the name is refused, empty on success.
  QString RenamePair(int row, const QString& name);
  void ReplaceSet(TPrimerSet set);
  // A new assignment numbers its pools; a pair moved by hand leaves the others' names.
  enum class TPoolNames { Number, Keep };
  // Per pair its pool (1-based, 0 for none), and the pools' count; pools without a name are numbered.
  void SetPools(const std::vector<int>& pools, int count, TPoolNames names);
  // The store's set may have changed behind the model's back (a project was opened).
  void Reload();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 signals:
  void SetChanged();
  void RenameRefused(const QString& reason);

 private:
  void Store(TPrimerSet set);

  TPrimerSetStore& m_store;
};

// "chr1:101-398" (1-based, inclusive) of a half-open BED span.
QString SpanText(const TRecordSpan& span);

}  // namespace vardelo
