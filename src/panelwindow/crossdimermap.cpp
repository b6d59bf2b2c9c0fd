/*
 * Builds and paints a pool-ordered heat map of a complete cross-dimer matrix, and maps mouse
 * positions back to matrix cells. SetAnalysis does the per-analysis work once. It sorts the
 * primers by pool and pair into m_order, with the inverse m_position and the per-row pools
 * m_poolAt. It also renders the matrix as an n×n image with one pixel per cell and collects the
 * extensible conflicts in m_marks. Geometry is recomputed from the widget size on each call
 * through CellSize, LabelWidth and Origin, so painting, hit testing, CellRect and the tooltip
 * always agree.
 */
#include "panelwindow/crossdimermap.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <tuple>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "guikit/latin1.h"
#include "panelwindow/multiplexrun.h"

namespace vardelo {

namespace {

constexpr int kMargin = 6;
// Room kept below the matrix for the legend: subtracted from the height in CellSize and added back
// in both size hints.
constexpr int kLegendHeight = 44;
constexpr int kLargestCell = 22;
constexpr int kNamedCell = 11;  // from this size on, primer names are written beside the rows
// Both the last colour stop and the right end of the legend bar.
constexpr float kDarkest = -14;

struct TStop {
  float at;
  QColor colour;
};
// Stops must run from 0 downwards; DeltaGColour walks them in this order and interpolates between
// neighbours.
const std::array<TStop, 5> kScale{{{0.0F, QColor(255, 255, 255)},
                                   {-4.0F, QColor(255, 237, 160)},
                                   {-7.0F, QColor(253, 141, 60)},
                                   {-10.0F, QColor(227, 26, 28)},
                                   {kDarkest, QColor(110, 0, 30)}}};

QString DeltaGText(float dG) { return QString::number(double(dG), 'f', 2); }

}  // namespace

// Finds the first stop below dG and mixes linearly with the stop before it. Example: -5.5 lies
// between -4 and -7, so t = 1.5 / 3 = 0.5, giving (254, 189, 110). A NaN fails every comparison
// and gets the darkest colour.
QColor DeltaGColour(float dG) {
  if (dG >= kScale.front().at) return kScale.front().colour;
  for (std::size_t k = 1; k < kScale.size(); ++k) {
    if (dG > kScale[k].at) {
      const float t = (kScale[k - 1].at - dG) / (kScale[k - 1].at - kScale[k].at);
      const QColor& a = kScale[k - 1].colour;
      const QColor& b = kScale[k].colour;
      // The added 0.5 rounds to the nearest channel value instead of truncating.
      const auto mix = [t](int x, int y) { return int(float(x) + t * float(y - x) + 0.5F); };
      return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
    }
  }
  return kScale.back().colour;
}

TCrossDimerMap::TCrossDimerMap(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CrossDimerMap"));
  setMouseTracking(true);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

// Clears all derived state first, so a null analysis or an incomplete matrix leaves an empty map
// that paints "No matrix yet".
void TCrossDimerMap::SetAnalysis(std::shared_ptr<const TMultiplexAnalysis> analysis) {
  m_analysis = std::move(analysis);
  m_order.clear();
  m_position.clear();
  m_poolAt.clear();
  m_marks.clear();
  m_cells = QImage();
  if (m_analysis && m_analysis->matrix && m_analysis->matrix->Complete()) {
    const TMultiplexAnalysis& a = *m_analysis;
    const int n = a.matrix->Size();
    // Pairs with pool 0 or below sort as the largest int, which puts unpooled pairs last and lets
    // the painter recognise them by that value.
    const auto poolOf = [&a](int primer) {
      const int pool = a.set.pairs[std::size_t(a.primers.pairOf[std::size_t(primer)])].pool;
      return pool > 0 ? pool : std::numeric_limits<int>::max();
    };
    m_order.resize(std::size_t(n));
    std::iota(m_order.begin(), m_order.end(), 0);
    // Sorting by (pool, pair) keeps both primers of a pair adjacent; the stable sort keeps their
    // matrix order within the pair.
    std::stable_sort(m_order.begin(), m_order.end(), [&](int x, int y) {
      return std::make_tuple(poolOf(x), a.primers.pairOf[std::size_t(x)]) <
             std::make_tuple(poolOf(y), a.primers.pairOf[std::size_t(y)]);
    });
    m_position.resize(std::size_t(n));
    m_cells = QImage(n, n, QImage::Format_RGB32);
    for (int i = 0; i < n; ++i) {
      m_position[std::size_t(m_order[std::size_t(i)])] = i;
      m_poolAt.push_back(poolOf(m_order[std::size_t(i)]));
    }
    for (int i = 0; i < n; ++i) {
      // Row i and column j of the image are the drawn positions, so drawImage only needs to scale
      // the image to the cell size.
      auto* line = reinterpret_cast<QRgb*>(m_cells.scanLine(i));
      for (int j = 0; j < n; ++j) {
        const TDimerCell& cell = a.matrix->Cell(m_order[std::size_t(i)], m_order[std::size_t(j)]);
        line[j] = DeltaGColour(cell.any).rgb();
        // Stored as (column, row) in drawn positions, ready to be multiplied by the cell size when
        // painting.
        if (cell.extensible <= a.thresholds.extensible) m_marks.emplace_back(j, i);
      }
    }
  }
  // A selection survives a new analysis only while both indices still fit the new matrix.
  if (m_selected &&
      (m_order.empty() || std::max(m_selected->first, m_selected->second) >= int(m_order.size())))
    m_selected.reset();
  updateGeometry();
  update();
}

// Without names the margin fits a two-digit pool label. With names it fits the widest primer name,
// capped at 200 px; longer names are elided when painted.
int TCrossDimerMap::LabelWidth(bool named) const {
  if (!m_analysis || m_order.empty()) return 0;
  if (!named) return fontMetrics().horizontalAdvance(QStringLiteral("Pool 00")) + kMargin;
  int widest = 0;
  for (const std::string& name : m_analysis->primers.names)
    widest = std::max(widest, fontMetrics().horizontalAdvance(Latin1(name)));
  return std::min(widest, 200) + kMargin;
}

// Names are shown exactly when cells reach kNamedCell, so this margin always matches what
// paintEvent draws.
int TCrossDimerMap::LabelWidth() const { return LabelWidth(CellSize() >= kNamedCell); }

int TCrossDimerMap::CellSize() const {
  const int n = int(m_order.size());
  if (n == 0) return 0;
  // Names beside the rows take room the cells then lack: without room for them, pools are labelled.
  const auto fit = [this, n](bool named) {
    // The matrix is square, so the shorter side (after the legend) limits it; each cell is between
    // 1 and kLargestCell pixels.
    const int room = std::min(width(), height() - kLegendHeight) - 2 * kMargin - LabelWidth(named);
    return std::clamp(room / n, 1, kLargestCell);
  };
  const int named = fit(true);
  // Example: with a 600 px side, n = 50 and label widths of 88 and 60, named gives 500 / 50 = 10 <
  // 11, so the unnamed fit of 528 / 50 = 10 is used. The cap at kNamedCell - 1 keeps a larger
  // unnamed fit from drawing names the margin has no room for.
  return named >= kNamedCell ? named : std::min(fit(false), kNamedCell - 1);
}

// Column names are drawn rotated above the matrix, so the top margin equals the left one.
QPoint TCrossDimerMap::Origin() const {
  const int label = LabelWidth();
  return {kMargin + label, kMargin + label};
}

QSize TCrossDimerMap::sizeHint() const {
  const int n = int(m_order.size());
  // Aims at about 560 px of cells. Example: n = 20 gives 28, clamped to 22, so 440 px plus margins
  // and the name margin.
  const int side = 2 * kMargin + LabelWidth(true) + n * std::clamp(560 / std::max(n, 1), 1, kLargestCell);
  return {side, side + kLegendHeight};
}

QSize TCrossDimerMap::minimumSizeHint() const {
  // One pixel per cell with pool labels; the width never drops below 320 px, which leaves room for
  // the legend text.
  const int side = 2 * kMargin + LabelWidth(false) + int(m_order.size());
  return {std::max(side, 320), side + kLegendHeight};
}

// Returns (row primer, column primer) as matrix indices via m_order.
std::optional<std::pair<int, int>> TCrossDimerMap::CellAt(QPoint point) const {
  const int cell = CellSize();
  if (cell == 0) return std::nullopt;
  const QPoint origin = Origin();
  const int column = (point.x() - origin.x()) / cell;
  const int row = (point.y() - origin.y()) / cell;
  const int n = int(m_order.size());
  // The checks against the origin are needed because integer division truncates toward zero, so
  // points up to one cell left of or above the matrix would otherwise map to row or column 0.
  if (point.x() < origin.x() || point.y() < origin.y() || column >= n || row >= n) return std::nullopt;
  return std::make_pair(m_order[std::size_t(row)], m_order[std::size_t(column)]);
}

// The mirror of CellAt: a picks the row (y), b picks the column (x), both through m_position.
QRect TCrossDimerMap::CellRect(int a, int b) const {
  const int cell = CellSize();
  if (cell == 0 || a < 0 || b < 0 || a >= int(m_position.size()) || b >= int(m_position.size())) return {};
  const QPoint origin = Origin();
  return {origin.x() + m_position[std::size_t(b)] * cell, origin.y() + m_position[std::size_t(a)] * cell,
          cell, cell};
}

// Emits even when the same cell is picked again, so listeners can refresh their view.
void TCrossDimerMap::SelectCell(int a, int b) {
  m_selected = std::make_pair(a, b);
  update();
  emit CellClicked(a, b);
}

void TCrossDimerMap::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  if (const auto cell = CellAt(event->position().toPoint())) SelectCell(cell->first, cell->second);
}

// Tooltips are answered here rather than through setToolTip because the text depends on the cell
// under the cursor.
bool TCrossDimerMap::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const auto cell = CellAt(help->pos());
  // Hides any earlier tooltip when the cursor is off the matrix; returning true marks the event
  // handled.
  if (!cell || !m_analysis) {
    QToolTip::hideText();
    return true;
  }
  const TMultiplexAnalysis& a = *m_analysis;
  const TDimerCell& values = a.matrix->Cell(cell->first, cell->second);
  QToolTip::showText(help->globalPos(),
                     QStringLiteral("%1 x %2\nextensible %3, any %4 kcal/mol")
                         .arg(Latin1(a.primers.names[std::size_t(cell->first)]),
                              Latin1(a.primers.names[std::size_t(cell->second)]),
                              DeltaGText(values.extensible), DeltaGText(values.any)),
                     this);
  return true;
}

void TCrossDimerMap::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // An empty order also guarantees m_analysis is set further down, since SetAnalysis fills m_order
  // only from a complete matrix.
  if (m_order.empty()) {
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No matrix yet"));
    return;
  }
  const TMultiplexAnalysis& a = *m_analysis;
  const int n = int(m_order.size());
  const int cell = CellSize();
  const QPoint origin = Origin();
  const int side = n * cell;
  painter.drawImage(QRect(origin, QSize(side, side)), m_cells);

  // Conflicts of the extensible kind: a dark corner, or the whole cell framed where cells are tiny.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(20, 20, 60));
  for (const QPoint& mark : m_marks) {
    const QRect r(origin.x() + mark.x() * cell, origin.y() + mark.y() * cell, cell, cell);
    // A corner triangle needs at least a few pixels; at 5 px it is max(3, 2) = 3 px wide.
    if (cell >= 5) {
      const int corner = std::max(3, cell / 2);
      const std::array<QPoint, 3> triangle{r.topLeft(), r.topLeft() + QPoint(corner, 0),
                                           r.topLeft() + QPoint(0, corner)};
      painter.drawPolygon(triangle.data(), 3);
    } else {
      painter.fillRect(r, QColor(20, 20, 60));
    }
  }

  // Pool borders and labels.
  painter.setPen(QPen(QColor(30, 60, 160), 2));
  painter.setBrush(Qt::NoBrush);
  const QFontMetrics metrics = fontMetrics();
  int start = 0;
  // Walks runs of equal pools in m_poolAt. i == n closes the last run, and each run gets a square
  // on the diagonal.
  for (int i = 1; i <= n; ++i) {
    if (i < n && m_poolAt[std::size_t(i)] == m_poolAt[std::size_t(start)]) continue;
    const int from = start * cell;
    const int to = i * cell;
    // Lines are drawn only between runs; the outer frame comes from the drawRect after the loop.
    painter.drawRect(origin.x() + from, origin.y() + from, to - from, to - from);
    if (i < n) {
      painter.drawLine(origin.x() + to, origin.y(), origin.x() + to, origin.y() + side);
      painter.drawLine(origin.x(), origin.y() + to, origin.x() + side, origin.y() + to);
    }
    const int pool = m_poolAt[std::size_t(start)];
    const QString label = pool == std::numeric_limits<int>::max()
                              ? QStringLiteral("none")
                              : QStringLiteral("Pool ") + Latin1(a.set.PoolName(pool));
    // Pool labels replace names only when names are not drawn, and only where the run is at least
    // one text line tall. The pen is switched to text colour and then restored for the next
    // border.
    if (cell < kNamedCell && to - from >= metrics.height()) {
      painter.setPen(palette().color(QPalette::Text));
      painter.drawText(QRect(kMargin, origin.y() + from, origin.x() - 2 * kMargin, to - from),
                       Qt::AlignRight | Qt::AlignVCenter, label);
      painter.setPen(QPen(QColor(30, 60, 160), 2));
    }
    start = i;
  }
  painter.drawRect(origin.x(), origin.y(), side, side);

  // Each name is drawn twice: right-aligned beside its row and rotated above its column.
  if (cell >= kNamedCell) {
    painter.setPen(palette().color(QPalette::Text));
    for (int i = 0; i < n; ++i) {
      const QString name = Latin1(a.primers.names[std::size_t(m_order[std::size_t(i)])]);
      const QString shown = metrics.elidedText(name, Qt::ElideMiddle, origin.x() - 2 * kMargin);
      painter.drawText(QRect(kMargin, origin.y() + i * cell, origin.x() - 2 * kMargin, cell),
                       Qt::AlignRight | Qt::AlignVCenter, shown);
      painter.save();
      // After the -90° rotation the x axis points up from the column's left edge, so the text
      // starts next to the matrix and runs away from it.
      painter.translate(origin.x() + i * cell, origin.y() - kMargin);
      painter.rotate(-90);
      painter.drawText(QRect(0, 0, origin.y() - 2 * kMargin, cell), Qt::AlignLeft | Qt::AlignVCenter, shown);
      painter.restore();
    }
  }

  if (m_selected) {
    painter.setPen(QPen(QColor(0, 120, 215), 2));
    // Widened by a pixel on each side so the frame surrounds the cell instead of covering its
    // edges.
    painter.drawRect(CellRect(m_selected->first, m_selected->second).adjusted(-1, -1, 1, 1));
  }
  PaintLegend(painter, origin.y() + side + kMargin);
}

// The bar maps x = 0..209 linearly onto 0..kDarkest. Ticks at 0, -4, -8 and -12 use the same
// mapping, for example -4 / -14 × 209 = 59.
void TCrossDimerMap::PaintLegend(QPainter& painter, int top) const {
  const int left = kMargin;
  const int barWidth = 210;
  const int barHeight = 12;
  for (int x = 0; x < barWidth; ++x)
    painter.fillRect(left + x, top, 1, barHeight, DeltaGColour(kDarkest * float(x) / float(barWidth - 1)));
  painter.setPen(palette().color(QPalette::Text));
  painter.drawRect(left, top, barWidth, barHeight);
  const QFontMetrics metrics = fontMetrics();
  for (const int dG : {0, -4, -8, -12}) {
    const int x = left + int(float(dG) / kDarkest * float(barWidth - 1));
    painter.drawLine(x, top + barHeight, x, top + barHeight + 3);
    const QString text = QString::number(dG);
    painter.drawText(x - metrics.horizontalAdvance(text) / 2, top + barHeight + 3 + metrics.ascent(), text);
  }
  const int textLeft = left + barWidth + 12;
  painter.drawText(textLeft, top + metrics.ascent(),
                   QStringLiteral("ΔG of the most stable duplex, kcal/mol"));
  const int markTop = top + metrics.height() + 2;
  const std::array<QPoint, 3> triangle{QPoint(textLeft, markTop), QPoint(textLeft + 9, markTop),
                                       QPoint(textLeft, markTop + 9)};
  painter.setBrush(QColor(20, 20, 60));
  painter.drawPolygon(triangle.data(), 3);
  painter.drawText(textLeft + 14, markTop + metrics.ascent() - 2,
                   QStringLiteral("extensible duplex at or below %1 kcal/mol")
                       .arg(DeltaGText(m_analysis->thresholds.extensible)));
}

}  // namespace vardelo
