/*
 * Turns the geometry computed in graphgeometry.h into pixels on the Graph page: the profile graph
 * with its grid, the two axis panels, the mouse line, the base strip, the overview ruler and the
 * tile scheme. Every Paint method except PaintMouseLine first fills its whole surface with a
 * colour from TGraphColors and then draws back to front, so callers can hand it a fresh image.
 * Labels go through DrawTextAt with pixel-sized fonts. Strip characters go through a cache of
 * pre-rendered cells, which is the painter's only state besides its fonts.
 */
#include "docwindow/graphpainter.h"

#include <iterator>

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include "document/primermolinfo.h"

namespace vardelo {

using graph::kBaseWidth;
using graph::kRowHeight;

// Silver is used for the grid and scheme scale, green for strand labels, bullets, numbers and
// brackets, maroon for the mouse line and gap hatching, and kHighlight for selection shading.
const QColor TGraphPainter::kSilver{192, 192, 192};
const QColor TGraphPainter::kGreen{0, 128, 0};
const QColor TGraphPainter::kMaroon{128, 0, 0};
const QColor TGraphPainter::kHighlight{255, 217, 217};

namespace {

// Fonts are sized in pixels: the layout counts pixels (8 per base), whatever the screen's DPI.
QFont PixelFont(const QString& family, int pixels, bool bold, QFont::StyleHint hint) {
  QFont font(family);
  font.setStyleHint(hint);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Text with its top-left corner at (x, y), as the layout positions every label.
void DrawTextAt(QPainter& painter, int x, int y, const QString& text, const QFont& font, const QColor& color,
                const QColor* opaque = nullptr) {
  painter.setFont(font);
  const QFontMetrics metrics(font);
  // The box is one pixel wider than the text's advance and one line tall, so an opaque fill covers
  // the whole label; TextDontClip keeps overhanging glyphs visible.
  const QRect box(x, y, metrics.horizontalAdvance(text) + 1, metrics.height());
  if (opaque != nullptr) painter.fillRect(box, *opaque);
  painter.setPen(color);
  painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

QRect ToQRect(const graph::TRect& rect) {
  // The conversion treats Right and Bottom as exclusive, while QRect's two-point form is
  // inclusive, hence the minus one: Left 10 and Right 18 give a QRect 8 pixels wide.
  return QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1));
}

void DrawLine(QPainter& painter, const graph::TLine& line) {
  painter.drawLine(line.From.X, line.From.Y, line.To.X, line.To.Y);
}

QString CellText(char character) {
  // graph::kBullet is drawn as the Unicode bullet; every other byte is drawn as its Latin-1
  // character.
  if (character == graph::kBullet) return QString(QChar(0x2022));
  return QString(QChar::fromLatin1(character));
}

void DrawCurve(QPainter& painter, const graph::TCurve& curve, const QColor& color) {
  // The grid's dotted pen style stays in effect for the curve.
  painter.setPen(QPen(color, 0, Qt::DotLine));
  // The brush fills the point dots below and is reset at the end so later rectangles stay hollow.
  painter.setBrush(color);
  QPolygon line;
  line.reserve(static_cast<int>(curve.Points.size()) + 1);
  // The polyline starts at curve.Start and passes through each sample; with no samples only the
  // start point exists and no line is drawn.
  line << QPoint(curve.Start.X, curve.Start.Y);
  for (const auto& point : curve.Points) line << QPoint(point.X, point.Y);
  if (line.size() > 1) painter.drawPolyline(line);
  for (const auto& point : curve.Points) painter.drawEllipse(QRect(point.X - 2, point.Y - 2, 4, 4));
  painter.setBrush(Qt::NoBrush);
}

}  // namespace

TGraphPainter::TGraphPainter()
    : m_stripFont(PixelFont(QStringLiteral("Courier New"), 13, false, QFont::TypeWriter)),
      m_labelFont(PixelFont(QStringLiteral("Arial"), 9, true, QFont::SansSerif)),
      m_strandFont(PixelFont(QStringLiteral("Arial"), 13, true, QFont::SansSerif)),
      m_kindFont(PixelFont(QStringLiteral("Arial"), 9, true, QFont::SansSerif)),
      m_messageFont(PixelFont(QStringLiteral("Arial"), 19, true, QFont::SansSerif)) {
  // Strip cells rely on equal character advances, so a fixed-pitch match is requested if Courier
  // New is absent.
  m_stripFont.setFixedPitch(true);
}

void TGraphPainter::PaintGraph(QPainter& painter, QSize size, TPrimerMolInfo& mol,
                               const graph::TProfileSamples& samples, const graph::TGraphRange& range,
                               const TGraphColors& colors) {
  // Background first, then dotted grid lines at three quarters, half and one quarter of the range,
  // from x 18 to 15 pixels short of the right edge, then both curves over them.
  painter.fillRect(QRect(QPoint(0, 0), size), colors.Background);
  painter.setPen(QPen(kSilver, 0, Qt::DotLine));
  for (const double fraction : {0.75, 0.5, 0.25}) {
    const int y = range.GridY(fraction);
    painter.drawLine(18, y, size.width() - 15, y);
  }
  DrawCurve(painter, graph::UpperCurve(mol, samples, range), colors.Upper);
  DrawCurve(painter, graph::LowerCurve(mol, samples, range), colors.Lower);
}

void TGraphPainter::PaintBlankGraph(QPainter& painter, QSize size, bool quiet, const TGraphColors& colors) {
  painter.fillRect(QRect(QPoint(0, 0), size), colors.ButtonFace);
  // When quiet the box stays plain; otherwise the message starts a fixed 200 pixels left of
  // centre, not measured from the text.
  if (quiet) return;
  DrawTextAt(painter, size.width() / 2 - 200, size.height() / 2, QString::fromLatin1(kNoSequenceText),
             m_messageFont, Qt::black);
}

void TGraphPainter::PaintLeftAxis(QPainter& painter, QSize size, const graph::TGraphRange& range,
                                  TGraphMethod kind, const TGraphColors& colors) {
  painter.fillRect(QRect(QPoint(0, 0), size), colors.Background);
  const auto label = [](double value) { return QString::fromLatin1(graph::FormatFixed(value, 0, '.')); };
  // The left panel spans the ruler, graph and strip rows, so graph coordinates are shifted down by
  // the ruler height.
  const int top = graph::kRulerHeight;
  DrawTextAt(painter, 1, top, label(range.Top), m_labelFont, Qt::black, &colors.Background);
  for (const double fraction : {0.75, 0.5, 0.25}) {
    // Each grid label sits 6 pixels above its line and shows the value there, Bottom + fraction ×
    // Span: with Bottom 40 and Span 40 the three-quarter line reads 70.
    DrawTextAt(painter, 1, top + range.GridY(fraction) - 6, label(range.Bottom + fraction * range.Span()),
               m_labelFont, Qt::black, &colors.Background);
  }
  DrawTextAt(painter, 1, range.Height + top - 11, label(range.Bottom), m_labelFont, Qt::black,
             &colors.Background);

  const int height = size.height();
  // The strand ends are measured up from the panel's bottom, so they keep their place beside the
  // strip whatever the graph's height.
  DrawTextAt(painter, 1, height - 65, QStringLiteral("5'-"), m_strandFont, kGreen, &colors.Background);
  DrawTextAt(painter, 1, height - 50, QStringLiteral("3'-"), m_strandFont, kGreen, &colors.Background);

  painter.setPen(Qt::red);
  painter.setBrush(colors.Background);
  painter.drawRect(QRect(1, 2, 19, 18));
  painter.setBrush(Qt::NoBrush);
  DrawTextAt(painter, 2, 4, kind == TGraphMethod::MeltingTemp ? QStringLiteral("Tm") : QStringLiteral("dG"),
             m_kindFont, Qt::black);
}

void TGraphPainter::PaintRightAxis(QPainter& painter, QSize size, const TGraphColors& colors) {
  painter.fillRect(QRect(QPoint(0, 0), size), colors.Background);
  DrawTextAt(painter, 1, size.height() - 65, QStringLiteral("-3'"), m_strandFont, kGreen, &colors.Background);
  DrawTextAt(painter, 1, size.height() - 50, QStringLiteral("-5'"), m_strandFont, kGreen, &colors.Background);
}

void TGraphPainter::PaintMouseLine(QPainter& painter, int height, int mouseX, std::optional<int> upperY,
                                   std::optional<int> lowerY) {
  // A solid line spans the whole height at the mouse column; each value given gets a dash-dot line
  // from that column leftward to x 15.
  painter.setPen(QPen(kMaroon, 0, Qt::SolidLine));
  painter.drawLine(mouseX, 0, mouseX, height);
  painter.setPen(QPen(kMaroon, 0, Qt::DashDotLine));
  if (upperY) painter.drawLine(mouseX, *upperY, 15, *upperY);
  if (lowerY) painter.drawLine(mouseX, *lowerY, 15, *lowerY);
}

void TGraphPainter::PaintStrip(QPainter& painter, QSize size, const graph::TStripRows& rows,
                               const TGraphColors& colors) {
  painter.fillRect(QRect(QPoint(0, 0), size), colors.Background);
  const int count = static_cast<int>(rows.Sequence.size());
  for (int k = 0; k < count; ++k) {
    // Highlights go first so the text is drawn over them; each covers two row heights downward
    // from the sequence row.
    if (!rows.Highlight[static_cast<std::size_t>(k)]) continue;
    const int x = graph::ColumnX(k + 1);
    painter.fillRect(QRect(x, graph::kSequenceRowY, kBaseWidth, 2 * kRowHeight), kHighlight);
  }
  for (int k = 0; k < count; ++k) {
    const int x = graph::ColumnX(k + 1);
    const auto at = static_cast<std::size_t>(k);
    DrawCell(painter, x, graph::kBulletRowY, rows.Bullets[at], kGreen);
  }
  for (const auto& number : rows.Numbers) {
    // A number's digits take one base column each, from number.X rightward.
    for (std::size_t d = 0; d < number.Text.size(); ++d) {
      DrawCell(painter, number.X + static_cast<int>(d) * kBaseWidth, graph::kNumberRowY, number.Text[d],
               kGreen);
    }
  }
  // All rows are indexed up to Sequence's size, so each row vector needs at least that many
  // entries.
  for (int k = 0; k < count; ++k) {
    const int x = graph::ColumnX(k + 1);
    const auto at = static_cast<std::size_t>(k);
    DrawCell(painter, x, graph::kSequenceRowY, rows.Sequence[at], Qt::black);
    DrawCell(painter, x, graph::kComplementRowY, rows.Complement[at], Qt::black);
    DrawCell(painter, x, graph::kUpperRowY, rows.Upper[at], colors.Upper);
    DrawCell(painter, x, graph::kLowerRowY, rows.Lower[at], colors.Lower);
  }
}

void TGraphPainter::PaintOverview(QPainter& painter, QSize size, const graph::TOverview& overview,
                                  const TGraphColors& colors) {
  painter.fillRect(QRect(QPoint(0, 0), size), colors.Background);
  // Drawing order is selection shading, black scale and end ticks, the product bar, each primer
  // bar with its barb in that primer's colour, then the green brackets on top.
  if (overview.Selection) painter.fillRect(ToQRect(*overview.Selection), kHighlight);
  painter.setPen(Qt::black);
  DrawLine(painter, overview.Scale);
  DrawLine(painter, overview.LeftTick);
  DrawLine(painter, overview.RightTick);
  if (overview.Product) painter.fillRect(ToQRect(*overview.Product), Qt::black);
  if (overview.UpperBar) {
    painter.fillRect(ToQRect(*overview.UpperBar), colors.Upper);
    painter.setPen(colors.Upper);
    DrawLine(painter, *overview.UpperBarb);
  }
  if (overview.LowerBar) {
    painter.fillRect(ToQRect(*overview.LowerBar), colors.Lower);
    painter.setPen(colors.Lower);
    DrawLine(painter, *overview.LowerBarb);
  }
  painter.setPen(kGreen);
  DrawLine(painter, overview.LeftBracketBottom);
  DrawLine(painter, overview.LeftBracketUp);
  DrawLine(painter, overview.RightBracketBottom);
  DrawLine(painter, overview.RightBracketUp);
}

QColor TGraphPainter::PoolColor(int pool) {
  // Told apart by most colour-blind readers, and none of them the primers' red or blue.
  static const QColor kPalette[] = {{230, 159, 0},   {86, 180, 233}, {0, 158, 115},
                                    {204, 121, 167}, {240, 228, 66}, {120, 120, 120}};
  constexpr int kCount = int(std::size(kPalette));
  // The double modulo keeps the index in range for any pool, including zero or negative values:
  // pools 1 and 7 both take the first colour, and pool 0 takes the last.
  return kPalette[((pool - 1) % kCount + kCount) % kCount];
}

void TGraphPainter::PaintScheme(QPainter& painter, QSize size, const graph::TSchemeTrack& track,
                                const TGraphColors& colors) {
  painter.fillRect(QRect(QPoint(0, 0), size), colors.Background);
  // The layers are visible-range shading, the silver scale, hatched gaps, then the bars, so bars
  // cover any gap they overlap.
  if (track.Visible) painter.fillRect(ToQRect(*track.Visible), QColor(225, 225, 205));
  painter.setPen(kSilver);
  DrawLine(painter, track.Scale);
  for (const graph::TRect& gap : track.Gaps)
    painter.fillRect(ToQRect(gap), QBrush(kMaroon, Qt::BDiagPattern));
  for (const graph::TSchemeBar& bar : track.Bars) {
    const QRect box = ToQRect(bar.Box);
    painter.fillRect(box, PoolColor(bar.Pool));
    // The amplicon marked Current gets a 2-pixel black outline; the others get a darker shade of
    // their own pool colour.
    painter.setPen(bar.Current ? QPen(Qt::black, 2) : QPen(PoolColor(bar.Pool).darker(160)));
    // Shrinking by one keeps the outline's right and bottom edges inside the filled box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
  }
}

void TGraphPainter::DrawCell(QPainter& painter, int x, int y, char character, const QColor& color) {
  if (character == ' ') return;
  // The target's device ratio is passed so that cells are rendered at the screen's density.
  painter.drawPixmap(x, y, Cell(character, color, painter.device()->devicePixelRatioF()));
}

const QPixmap& TGraphPainter::Cell(char character, const QColor& color, qreal ratio) {
  // A cell rendered at one ratio is the wrong size at another, so the whole cache is dropped
  // whenever the ratio changes.
  if (ratio != m_cellRatio) {
    m_cells.clear();
    m_cellRatio = ratio;
  }
  // The key holds the character byte in bits 32 to 39 above the 32-bit ARGB colour, so each
  // character and colour pair gets its own cell.
  const std::uint64_t key =
      (static_cast<std::uint64_t>(static_cast<unsigned char>(character)) << 32) | color.rgba();
  auto found = m_cells.find(key);
  if (found != m_cells.end()) return *found;
  // The pixmap has the physical size, cell × ratio, and it carries the same ratio, so it paints as
  // one logical cell of kBaseWidth by kRowHeight.
  QPixmap cell(QSize(kBaseWidth, kRowHeight) * ratio);
  cell.setDevicePixelRatio(ratio);
  cell.fill(Qt::transparent);
  QPainter cellPainter(&cell);
  cellPainter.setFont(m_stripFont);
  cellPainter.setPen(color);
  cellPainter.drawText(QRectF(0, 0, kBaseWidth, kRowHeight), Qt::AlignCenter | Qt::TextDontClip,
                       CellText(character));
  cellPainter.end();
  // insert returns an iterator to the stored copy; DrawCell uses the returned reference at once.
  return *m_cells.insert(key, cell);
}

}  // namespace vardelo
