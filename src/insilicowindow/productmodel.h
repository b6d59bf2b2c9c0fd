#pragma once

#include <memory>

#include <QAbstractTableModel>

namespace vardelo {

struct TSpecificityCheck;

// The products of a check, one row each, in the columns of `vardelo-cli pcr`'s text report.
class TProductModel final : public QAbstractTableModel {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TProductModel)

 public:
  using QAbstractTableModel::QAbstractTableModel;
  ~TProductModel() override;

  // Shows `check` (nullptr: nothing).
  void SetCheck(std::shared_ptr<const TSpecificityCheck> check);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::shared_ptr<const TSpecificityCheck> m_check;
};

}  // namespace vardelo
