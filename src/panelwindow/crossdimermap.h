#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QImage>
#include <QWidget>

namespace vardelo {

struct TMultiplexAnalysis;

// The cross-dimer matrix painted as a heat map: primers ordered by pool (pairs without a pool last),
// each cell coloured by the ΔG of its most stable duplex, cells whose extensible duplex is a conflict
// marked, lines between the pools. A click on a cell selects it and emits CellClicked.
class TCrossDimerMap final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TCrossDimerMap)

 public:
  explicit TCrossDimerMap(QWidget* parent = nullptr);

  // Shows `analysis` (null for nothing); its pools decide the order.
  void SetAnalysis(std::shared_ptr<const TMultiplexAnalysis> analysis);
  // The primers (matrix indices) in the order they are drawn.
  const std::vector<int>& Order() const { return m_order; }
  // The cell under `point`: its two primers as matrix indices, row first.
  std::optional<std::pair<int, int>> CellAt(QPoint point) const;
  // Where the cell of primers a and b is drawn (empty when not shown).
  QRect CellRect(int a, int b) const;
  void SelectCell(int a, int b);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void CellClicked(int primerA, int primerB);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  int LabelWidth(bool named) const;
  int LabelWidth() const;
  int CellSize() const;
  QPoint Origin() const;
  void PaintLegend(class QPainter& painter, int top) const;

  std::shared_ptr<const TMultiplexAnalysis> m_analysis;
  std::vector<int> m_order;     // drawn position -> primer
  std::vector<int> m_position;  // primer -> drawn position
  std::vector<int> m_poolAt;    // drawn position -> pool
  QImage m_cells;               // one pixel per cell
  std::vector<QPoint> m_marks;  // drawn column and row of each extensible conflict
  std::optional<std::pair<int, int>> m_selected;
};

// The heat map's colour of a ΔG in kcal/mol: white at 0 and above, through yellow and red to a dark
// red at -14 and below.
QColor DeltaGColour(float dG);

}  // namespace vardelo
