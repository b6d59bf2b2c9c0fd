#pragma once

#include <vector>

#include <QTreeWidget>

namespace vardelo {

struct TMultiplexAnalysis;

// The pools of a set as a tree: one branch a pool (and one for pairs without a pool), a leaf per
// pair with a check box that pins it. Pairs are dragged onto another pool, or onto "New pool"; the
// tree only reports the move, and shows the pools again when told.
class TPoolTree final : public QTreeWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TPoolTree)

 public:
  explicit TPoolTree(QWidget* parent = nullptr);

  // `pins` holds per pair its pinned state.
  void ShowPools(const TMultiplexAnalysis& analysis, const std::vector<bool>& pins);
  // The pairs of the selected leaves.
  std::vector<int> SelectedPairs() const;
  // The leaf of pair `pair`, nullptr when none.
  QTreeWidgetItem* PairItem(int pair) const;
  // The branch of pool `pool` (1-based; one past the last for "New pool").
  QTreeWidgetItem* PoolItem(int pool) const;

 signals:
  void PairsMoved(const std::vector<int>& pairs, int pool);
  void PinToggled(int pair, bool pinned);

 protected:
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The pool a drop at `point` goes to; 0 for none.
  int PoolAt(QPoint point) const;

  bool m_filling = false;
};

}  // namespace vardelo
