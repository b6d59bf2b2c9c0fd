#pragma once

#include <memory>

#include <QPixmap>
#include <QWidget>

#include "docwindow/graphgeometry.h"
#include "docwindow/graphpainter.h"
#include "docwindow/pbmouseover.h"

namespace vardelo {

class TGraphHost;
struct TTileScheme;

// The Graph page's surfaces: the overview ruler, the melting profile graph and the sequence strip
// between the two axis panels, with every mouse action on them. It draws from its host's state and
// hands placements, scrolling and the highlighted range back to the host.
class TGraphPanel final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TGraphPanel)

 public:
  enum class TBox { Ruler, Graph, Strip };

  explicit TGraphPanel(TGraphHost& host, QWidget* parent = nullptr);
  ~TGraphPanel() override;

  TPBMouseOver* PaintBoxTemps() const { return m_graph; }
  TPBMouseOver* PaintBoxSekv() const { return m_strip; }
  TPBMouseOver* PaintBoxLengths() const { return m_ruler; }
  TPBMouseOver* PaintBoxLeft() const { return m_left; }
  TPBMouseOver* PaintBoxRight() const { return m_right; }
  TPBMouseOver* PaintBoxScheme() const { return m_scheme; }
  int StripWidth() const;

  // Graph and both axis panels; removes the mouse line.
  void RedrawGraph();
  // Strip, overview ruler and scheme together.
  void RedrawStrip();
  // The tile scheme under the graph; null hides it.
  void SetScheme(std::shared_ptr<const TTileScheme> scheme);
  void RedrawScheme();
  void Redraw();
  // The mouse line over a copy of GraphBackup, while the mouse is over ruler, graph or strip.
  void DrawMouseLine();

  // GraphTop, GraphBottom and GraphScale of the last drawn graph.
  const graph::TGraphRange& Range() const { return m_range; }
  // The last drawn graph, without the mouse line.
  const QPixmap& GraphBackup() const { return m_graphBackup; }
  int MouseX() const { return m_mouseX; }
  int MouseY() const { return m_mouseY; }
  TGraphColors Colors() const;

  // Whether the next Ctrl+left gesture starts a new range; one flag for the whole application.
  static bool& SelectionArmed();

  // The mouse actions, with coordinates in the box concerned.
  void TrackMouse(int x, int y);
  void RulerPressed(const TBoxMouse& mouse);
  void RangePressed(const TBoxMouse& mouse);
  void BoxMoved(TBox box, const TBoxMouse& mouse);
  void RangeReleased(const TBoxMouse& mouse);
  // Grows the highlighted range to MouseBase, sets the search region from it and returns its length.
  int ExtendSelection();

 signals:
  // The strip's width changed: VisibleSpan depends on it.
  void StripResized();
  // A click on the bar of the scheme's amplicon `index`.
  void AmpliconClicked(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  TPBMouseOver* NewBox(int fixedWidth, int fixedHeight);
  bool MouseInputOn() const;
  void PaintBlankBox(TPBMouseOver* box);
  void SchemePressed(const TBoxMouse& mouse);
  void SchemeMoved(const TBoxMouse& mouse);

  TGraphHost& m_host;
  TGraphPainter m_painter;
  TPBMouseOver* m_ruler;
  TPBMouseOver* m_graph;
  TPBMouseOver* m_strip;
  TPBMouseOver* m_left;
  TPBMouseOver* m_right;
  TPBMouseOver* m_scheme;
  std::shared_ptr<const TTileScheme> m_tileScheme;
  graph::TSchemeTrack m_schemeTrack;
  QPixmap m_graphBackup;
  graph::TGraphRange m_range;
  int m_mouseX = 0;
  int m_mouseY = 0;
  int m_lastStripWidth = -1;
};

}  // namespace vardelo
