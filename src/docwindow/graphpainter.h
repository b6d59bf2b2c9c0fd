#pragma once

#include <cstdint>
#include <optional>

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QSize>

#include "docwindow/graphgeometry.h"
#include "docwindow/schemetrack.h"

class QPainter;

namespace vardelo {

class TPrimerMolInfo;

// Colours of the Graph page: the background of graph, axis panels, ruler and strip (the tooltip
// background), the blank state (button face) and the two primers.
struct TGraphColors {
  QColor Background{255, 255, 225};
  QColor ButtonFace{240, 240, 240};
  QColor Upper{Qt::red};
  QColor Lower{Qt::blue};
};

// Draws the surfaces of the Graph page from what graphgeometry.h computes. Keeps its fonts and a
// cache of the strip's character cells, so one painter serves every redraw of a window.
class TGraphPainter final {
 public:
  static const QColor kSilver;
  static const QColor kGreen;
  static const QColor kMaroon;
  static const QColor kHighlight;
  static constexpr const char* kNoSequenceText = "No sequence loaded or sequence too short!";

  TGraphPainter();

  // The grid and both curves on a graph of `size`.
  void PaintGraph(QPainter& painter, QSize size, TPrimerMolInfo& mol, const graph::TProfileSamples& samples,
                  const graph::TGraphRange& range, const TGraphColors& colors);
  // The graph of an undisplayable sequence: button face, with the message unless `quiet`.
  void PaintBlankGraph(QPainter& painter, QSize size, bool quiet, const TGraphColors& colors);
  // The left axis panel beside ruler, graph and strip; `graphHeight` is H of the range.
  void PaintLeftAxis(QPainter& painter, QSize size, const graph::TGraphRange& range, TGraphMethod kind,
                     const TGraphColors& colors);
  void PaintRightAxis(QPainter& painter, QSize size, const TGraphColors& colors);
  // The vertical line at `mouseX` and the value lines back to the axis for the values given.
  void PaintMouseLine(QPainter& painter, int height, int mouseX, std::optional<int> upperY,
                      std::optional<int> lowerY);
  void PaintStrip(QPainter& painter, QSize size, const graph::TStripRows& rows, const TGraphColors& colors);
  void PaintOverview(QPainter& painter, QSize size, const graph::TOverview& overview,
                     const TGraphColors& colors);

  // The tile scheme: the visible bases shaded, gaps hatched behind the bars, the bars coloured by pool
  // and the amplicon whose primers the document holds outlined.
  void PaintScheme(QPainter& painter, QSize size, const graph::TSchemeTrack& track,
                   const TGraphColors& colors);
  // The colour of 1-based `pool`; pools beyond the palette repeat it.
  static QColor PoolColor(int pool);

  // The strip's font: "Courier New" asked for, any fixed-pitch font accepted.
  const QFont& StripFont() const { return m_stripFont; }

 private:
  // One strip character centred in its 8-pixel cell.
  void DrawCell(QPainter& painter, int x, int y, char character, const QColor& color);
  const QPixmap& Cell(char character, const QColor& color, qreal ratio);

  QFont m_stripFont;
  QFont m_labelFont;
  QFont m_strandFont;
  QFont m_kindFont;
  QFont m_messageFont;
  QHash<std::uint64_t, QPixmap> m_cells;
  qreal m_cellRatio = 0;
};

}  // namespace vardelo
