#pragma once

#include <memory>

#include <QAbstractTableModel>

namespace vardelo {

struct TSpecificityCheck;

// The two sites of each product of a check, one row each, with the alignment of each site.
class TSiteModel final : public QAbstractTableModel {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TSiteModel)

 public:
  using QAbstractTableModel::QAbstractTableModel;
  ~TSiteModel() override;

  // Shows `check` (nullptr: nothing).
  void SetCheck(std::shared_ptr<const TSpecificityCheck> check);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The column of the alignments.
  static int AlignmentColumn();
  // The rows of the product in row `product` of the products.
  static int FirstRowOfProduct(int product) { return 2 * product; }

 private:
  std::shared_ptr<const TSpecificityCheck> m_check;
};

}  // namespace vardelo
