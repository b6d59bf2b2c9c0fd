/*
 * Shows a set's pools as a tree widget and turns check-box changes and drags between pools into
 * signals, without changing the set itself. ShowPools rebuilds every item from a
 * TMultiplexAnalysis, tagging leaves with their pair index and branches with their pool number in
 * item data roles. SelectedPairs, PairItem, PoolItem and PoolAt read those roles back. While
 * ShowPools fills the tree, m_filling silences the itemChanged handler so that setting check
 * states emits no PinToggled. A drop is accepted only from this tree onto a pool branch or its
 * leaves, and PairsMoved is queued until after the drag ends.
 */
#include "panelwindow/pooltree.h"

#include <algorithm>

#include <QDropEvent>
#include <QHeaderView>
#include <QTimer>

#include "guikit/latin1.h"
#include "panelwindow/multiplexrun.h"

namespace vardelo {

namespace {

// Item data roles: the pair index is stored only on leaves and the pool number only on pool
// branches, so a valid kPairRole marks a leaf.
constexpr int kPairRole = Qt::UserRole;
constexpr int kPoolRole = Qt::UserRole + 1;

// Only negative ΔG is shown, with two decimals; zero, the start value in WorstInPool, gives an
// empty cell.
QString DeltaGText(float dG) { return dG < 0 ? QString::number(double(dG), 'f', 2) : QString(); }

// Per pair, the most stable extensible cell between its primers and those of its pool (itself
// included).
std::vector<float> WorstInPool(const TMultiplexAnalysis& a) {
  // Starting at 0 means a pair with no pool, or with no negative cell in its pool, keeps 0 and
  // shows no value.
  std::vector<float> worst(a.set.pairs.size(), 0.0F);
  const int n = a.matrix->Size();
  for (int i = 0; i < n; ++i) {
    // Matrix indexes are primers; pairOf maps each primer to its pair, so pool membership is
    // checked through the pair.
    const int pairI = a.primers.pairOf[std::size_t(i)];
    const int pool = a.set.pairs[std::size_t(pairI)].pool;
    // Pairs in pool 0 have no pool and are skipped, so their worst value stays 0.
    if (pool == 0) continue;
    // j starts at i, so each primer combination is read once from cell (i, j), a primer with
    // itself included, and the value counts for both pairs; for example, primers 3 and 5 of pairs
    // 1 and 2 in one pool can lower both worst[1] and worst[2].
    for (int j = i; j < n; ++j) {
      const int pairJ = a.primers.pairOf[std::size_t(j)];
      if (a.set.pairs[std::size_t(pairJ)].pool != pool) continue;
      const float dG = a.matrix->Cell(i, j).extensible;
      worst[std::size_t(pairI)] = std::min(worst[std::size_t(pairI)], dG);
      worst[std::size_t(pairJ)] = std::min(worst[std::size_t(pairJ)], dG);
    }
  }
  return worst;
}

}  // namespace

TPoolTree::TPoolTree(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("PoolTree"));
  setColumnCount(2);
  setHeaderLabels({QStringLiteral("Pool / pair (check to pin)"), QStringLiteral("Worst ΔG")});
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::MoveAction);
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(0, QHeaderView::Stretch);
  header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  // Only check-box changes in column 0 of a leaf are reported, outside of ShowPools; the pair
  // index comes from the item's data.
  connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    if (m_filling || column != 0 || !item->data(0, kPairRole).isValid()) return;
    emit PinToggled(item->data(0, kPairRole).toInt(), item->checkState(0) == Qt::Checked);
  });
}

void TPoolTree::ShowPools(const TMultiplexAnalysis& analysis, const std::vector<bool>& pins) {
  m_filling = true;
  clear();
  const TPrimerSet& set = analysis.set;
  int count = 0;
  // The highest pool number sets how many pool branches exist, plus one extra "New pool" branch;
  // for example, pools 1 and 3 in use give four branches, with branch 2 empty.
  for (const TSetPair& pair : set.pairs) count = std::max(count, pair.pool);
  const std::vector<float> worst = WorstInPool(analysis);
  std::vector<QTreeWidgetItem*> branches;
  for (int pool = 1; pool <= count + 1; ++pool) {
    auto* branch = new QTreeWidgetItem(this);
    branch->setData(0, kPoolRole, pool);
    // Branches accept drops but cannot be selected or dragged.
    branch->setFlags(Qt::ItemIsEnabled | Qt::ItemIsDropEnabled);
    QFont bold = branch->font(0);
    bold.setBold(true);
    branch->setFont(0, bold);
    branches.push_back(branch);
  }
  QTreeWidgetItem* unpooled = nullptr;
  for (std::size_t k = 0; k < set.pairs.size(); ++k) {
    const TSetPair& pair = set.pairs[k];
    // Pairs with pool 0 have no branch and go under one "No pool" branch, created when first
    // needed; it carries no pool role, so PoolAt gives 0 there and drops onto it are refused.
    QTreeWidgetItem* parent = pair.pool > 0 ? branches[std::size_t(pair.pool - 1)] : nullptr;
    if (!parent) {
      if (!unpooled) {
        unpooled = new QTreeWidgetItem(this, {QStringLiteral("No pool")});
        unpooled->setFlags(Qt::ItemIsEnabled);
      }
      parent = unpooled;
    }
    auto* leaf = new QTreeWidgetItem(parent, {Latin1(pair.name), DeltaGText(worst[k])});
    leaf->setData(0, kPairRole, int(k));
    leaf->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
                   Qt::ItemIsUserCheckable);
    // If `pins` is shorter than the set, the remaining leaves are unchecked.
    leaf->setCheckState(0, k < pins.size() && pins[k] ? Qt::Checked : Qt::Unchecked);
    // A pair whose worst value is at or below the extensible threshold gets its ΔG drawn in red.
    if (worst[k] <= analysis.thresholds.extensible) leaf->setForeground(1, QColor(190, 0, 0));
  }
  for (int pool = 1; pool <= count; ++pool) {
    QTreeWidgetItem* branch = branches[std::size_t(pool - 1)];
    // If the summary has fewer pools than `count`, the branch is left without a ΔG value.
    const TPoolSummary* summary = std::size_t(pool) <= analysis.summary.pools.size()
                                      ? &analysis.summary.pools[std::size_t(pool - 1)]
                                      : nullptr;
    const int pairs = branch->childCount();
    branch->setText(0, QStringLiteral("Pool %1 (%2 %3)")
                           .arg(Latin1(set.PoolName(pool)))
                           .arg(pairs)
                           .arg(pairs == 1 ? QStringLiteral("pair") : QStringLiteral("pairs")));
    // The branch shows the summary's worst extensible cell rather than a value from its leaves,
    // and only when that pool summary lists pairs.
    if (summary && !summary->pairs.empty())
      branch->setText(1, DeltaGText(summary->worstExtensible.cell.extensible));
  }
  // The last branch, pool count + 1, never receives leaves and is labelled in the placeholder
  // colour as the drop target for a new pool.
  branches.back()->setText(0, QStringLiteral("New pool (drop pairs here)"));
  branches.back()->setForeground(0, palette().color(QPalette::PlaceholderText));
  expandAll();
  m_filling = false;
}

std::vector<int> TPoolTree::SelectedPairs() const {
  std::vector<int> pairs;
  for (const QTreeWidgetItem* item : selectedItems()) {
    if (item->data(0, kPairRole).isValid()) pairs.push_back(item->data(0, kPairRole).toInt());
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

QTreeWidgetItem* TPoolTree::PairItem(int pair) const {
  // Linear search over every item; QTreeWidgetItemIterator needs a non-const tree, hence the
  // const_cast.
  for (QTreeWidgetItemIterator it(const_cast<TPoolTree*>(this)); *it; ++it) {
    if ((*it)->data(0, kPairRole).isValid() && (*it)->data(0, kPairRole).toInt() == pair) return *it;
  }
  return nullptr;
}

QTreeWidgetItem* TPoolTree::PoolItem(int pool) const {
  for (int i = 0; i < topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = topLevelItem(i);
    // Leaves are not top-level, and the "No pool" branch reads as 0, so only a pool branch can
    // match a positive pool.
    if (item->data(0, kPoolRole).toInt() == pool) return item;
  }
  return nullptr;
}

int TPoolTree::PoolAt(QPoint point) const {
  const QTreeWidgetItem* item = itemAt(point);
  // A point on a leaf counts as its parent branch; empty space or the "No pool" branch gives 0.
  if (item && item->parent()) item = item->parent();
  return item ? item->data(0, kPoolRole).toInt() : 0;
}

void TPoolTree::dragMoveEvent(QDragMoveEvent* event) {
  // Only drags started in this tree and held over a pool branch or its leaves are accepted; drags
  // from other widgets are refused.
  if (event->source() == this && PoolAt(event->position().toPoint()) > 0)
    event->acceptProposedAction();
  else
    event->ignore();
}

void TPoolTree::dropEvent(QDropEvent* event) {
  const int pool = PoolAt(event->position().toPoint());
  if (event->source() != this || pool == 0) return event->ignore();
  // The tree is rebuilt from the set; Qt must not move or remove items itself.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // The moved pairs are taken from the current selection, sorted by index.
  const std::vector<int> pairs = SelectedPairs();
  if (pairs.empty()) return;
  // After the drag has returned: the rebuild deletes the dragged items.
  QTimer::singleShot(0, this, [this, pairs, pool] { emit PairsMoved(pairs, pool); });
}

}  // namespace vardelo
