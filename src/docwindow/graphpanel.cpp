/*
 * Builds the Graph page out of mouse-aware paint boxes: a ruler, a graph, a strip, two axis panels
 * and a tile scheme that stays hidden until one is set. It redraws their images through one
 * TGraphPainter and reads the document through TGraphHost. The boxes request images by signal. The
 * graph and its axis panels are redrawn together, the strip and ruler are redrawn together, and
 * each strip redraw also redraws the scheme. The last graph image and its value range are kept, so
 * mouse moves only paint the mouse line over a copy. Presses, moves and releases become host
 * requests: scrolling from the ruler, Ctrl+left selections that also set the search region, and
 * primer placement on release.
 */
#include "docwindow/graphpanel.h"

#include <QGridLayout>
#include <QPainter>

#include "document/primermolinfo.h"
#include "docwindow/graphhost.h"
#include "tile/tilescheme.h"

namespace vardelo {

namespace {

bool CtrlLeft(const TBoxMouse& mouse) {
  // Requires both the left button among those held and the Ctrl modifier.
  return (mouse.Buttons & Qt::LeftButton) && (mouse.Modifiers & Qt::ControlModifier);
}

}  // namespace

TGraphPanel::TGraphPanel(TGraphHost& host, QWidget* parent)
    : QWidget(parent),
      m_host(host),
      m_ruler(NewBox(-1, graph::kRulerHeight)),
      m_graph(NewBox(-1, -1)),
      m_strip(NewBox(-1, graph::kStripHeight)),
      m_left(NewBox(graph::kLeftAxisWidth, -1)),
      m_right(NewBox(graph::kRightAxisWidth, -1)),
      m_scheme(NewBox(-1, graph::kSchemeHeight)) {
  m_ruler->setObjectName(QStringLiteral("PaintBoxLengths"));
  m_graph->setObjectName(QStringLiteral("PaintBoxTemps"));
  m_strip->setObjectName(QStringLiteral("PaintBoxSekv"));
  m_left->setObjectName(QStringLiteral("PaintBoxLeft"));
  m_right->setObjectName(QStringLiteral("PaintBoxRight"));
  m_scheme->setObjectName(QStringLiteral("PaintBoxScheme"));
  m_scheme->setVisible(false);
  m_graph->setMinimumSize(200, 60);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The axis panels span rows 0 to 2 beside the ruler, graph and strip, and the scheme sits under
  // the strip in the middle column only. Row 1 and column 1 take all spare space.
  layout->addWidget(m_left, 0, 0, 3, 1);
  layout->addWidget(m_ruler, 0, 1);
  layout->addWidget(m_graph, 1, 1);
  layout->addWidget(m_strip, 2, 1);
  layout->addWidget(m_right, 0, 2, 3, 1);
  layout->addWidget(m_scheme, 3, 1);
  layout->setRowStretch(1, 1);
  layout->setColumnStretch(1, 1);

  // The axis panels are painted inside RedrawGraph, so their image requests redraw the graph as
  // well.
  for (auto* box : {m_graph, m_left, m_right}) {
    connect(box, &TPBMouseOver::ImageWanted, this, &TGraphPanel::RedrawGraph);
  }
  for (auto* box : {m_strip, m_ruler}) {
    connect(box, &TPBMouseOver::ImageWanted, this, &TGraphPanel::RedrawStrip);
    connect(box, &TPBMouseOver::MouseEntered, this, &TGraphPanel::RedrawStrip);
    connect(box, &TPBMouseOver::MouseLeft, this, &TGraphPanel::RedrawStrip);
  }
  connect(m_scheme, &TPBMouseOver::ImageWanted, this, &TGraphPanel::RedrawScheme);
  connect(m_scheme, &TPBMouseOver::MousePressed, this, &TGraphPanel::SchemePressed);
  connect(m_scheme, &TPBMouseOver::MouseMoved, this, &TGraphPanel::SchemeMoved);
  // Entering or leaving the graph repaints it from scratch, which removes any mouse line drawn
  // over the backup.
  connect(m_graph, &TPBMouseOver::MouseEntered, this, &TGraphPanel::RedrawGraph);
  connect(m_graph, &TPBMouseOver::MouseLeft, this, &TGraphPanel::RedrawGraph);

  connect(m_ruler, &TPBMouseOver::MousePressed, this, &TGraphPanel::RulerPressed);
  connect(m_graph, &TPBMouseOver::MousePressed, this, &TGraphPanel::RangePressed);
  connect(m_strip, &TPBMouseOver::MousePressed, this, &TGraphPanel::RangePressed);
  connect(m_graph, &TPBMouseOver::MouseReleased, this, &TGraphPanel::RangeReleased);
  connect(m_strip, &TPBMouseOver::MouseReleased, this, &TGraphPanel::RangeReleased);
  // Each move carries the box it came from, because only a ruler drag scrolls.
  connect(m_ruler, &TPBMouseOver::MouseMoved, this, [this](const TBoxMouse& m) { BoxMoved(TBox::Ruler, m); });
  connect(m_graph, &TPBMouseOver::MouseMoved, this, [this](const TBoxMouse& m) { BoxMoved(TBox::Graph, m); });
  connect(m_strip, &TPBMouseOver::MouseMoved, this, [this](const TBoxMouse& m) { BoxMoved(TBox::Strip, m); });
}

TGraphPanel::~TGraphPanel() = default;

TPBMouseOver* TGraphPanel::NewBox(int fixedWidth, int fixedHeight) {
  auto* box = new TPBMouseOver(this);
  // A non-positive size leaves that dimension to the layout; the constructor passes -1 for each
  // stretching side.
  if (fixedWidth > 0) box->setFixedWidth(fixedWidth);
  if (fixedHeight > 0) box->setFixedHeight(fixedHeight);
  return box;
}

int TGraphPanel::StripWidth() const { return m_strip->width(); }

bool& TGraphPanel::SelectionArmed() {
  // The flag is a function-local static, so one flag is shared by every panel in the program; it
  // starts armed.
  static bool armed = true;
  return armed;
}

TGraphColors TGraphPanel::Colors() const {
  TGraphColors colors;
  colors.Background = palette().color(QPalette::ToolTipBase);
  colors.ButtonFace = palette().color(QPalette::Button);
  colors.Upper = m_host.UpperColor();
  colors.Lower = m_host.LowerColor();
  return colors;
}

void TGraphPanel::PaintBlankBox(TPBMouseOver* box) {
  QPixmap image = box->NewImage();
  image.fill(Colors().ButtonFace);
  box->ShowImage(image);
}

void TGraphPanel::RedrawGraph() {
  // A box that has not been laid out yet has no area to draw on.
  if (m_graph->width() <= 0 || m_graph->height() <= 0) return;
  TPrimerMolInfo& mol = m_host.Mol();
  const TGraphColors colors = Colors();
  QPixmap image = m_graph->NewImage();
  {
    QPainter painter(&image);
    if (!m_host.SequenceDisplayable()) {
      // The message is suppressed while mol.Updating() is true.
      m_painter.PaintBlankGraph(painter, m_graph->size(), mol.Updating(), colors);
      PaintBlankBox(m_left);
      PaintBlankBox(m_right);
    } else {
      // Samples cover only the visible bases. The range fitted to them and to the graph height is
      // kept in m_range, so DrawMouseLine places value lines on the same scale.
      const auto samples = graph::SampleProfiles(mol, m_host.FirstVisibleBase(), m_host.LastVisibleBase());
      m_range = graph::ComputeGraphRange(samples.Kind, samples.Upper, samples.Lower, m_graph->height());
      m_painter.PaintGraph(painter, m_graph->size(), mol, samples, m_range, colors);

      QPixmap left = m_left->NewImage();
      QPainter leftPainter(&left);
      m_painter.PaintLeftAxis(leftPainter, m_left->size(), m_range, samples.Kind, colors);
      leftPainter.end();
      m_left->ShowImage(left);

      QPixmap right = m_right->NewImage();
      QPainter rightPainter(&right);
      m_painter.PaintRightAxis(rightPainter, m_right->size(), colors);
      rightPainter.end();
      m_right->ShowImage(right);
    }
  }
  // The painter's scope has closed, so the backup holds the finished graph without a mouse line;
  // DrawMouseLine paints over copies of it.
  m_graphBackup = image;
  m_graph->ShowImage(image);
}

void TGraphPanel::RedrawStrip() {
  const bool displayable = m_host.SequenceDisplayable();
  // Enabling follows displayability even while the boxes have no size yet.
  m_strip->setEnabled(displayable);
  m_ruler->setEnabled(displayable);
  if (m_strip->width() <= 0 || m_ruler->width() <= 0) return;
  if (!displayable) {
    PaintBlankBox(m_strip);
    PaintBlankBox(m_ruler);
    return;
  }
  const TPrimerMolInfo& mol = m_host.Mol();
  const TGraphColors colors = Colors();
  const int first = m_host.FirstVisibleBase();
  const int last = m_host.LastVisibleBase();

  QPixmap strip = m_strip->NewImage();
  QPainter stripPainter(&strip);
  m_painter.PaintStrip(stripPainter, m_strip->size(),
                       graph::ComputeStripRows(mol, first, last, m_host.SelStart(), m_host.SelLength()),
                       colors);
  stripPainter.end();
  m_strip->ShowImage(strip);

  QPixmap ruler = m_ruler->NewImage();
  QPainter rulerPainter(&ruler);
  m_painter.PaintOverview(
      rulerPainter, m_ruler->size(),
      graph::ComputeOverview(mol, m_ruler->width(), first, last, m_host.SelStart(), m_host.SelLength()),
      colors);
  rulerPainter.end();
  m_ruler->ShowImage(ruler);
  // The scheme shades the visible range, so it is redrawn after every strip redraw.
  RedrawScheme();
}

void TGraphPanel::SetScheme(std::shared_ptr<const TTileScheme> scheme) {
  m_tileScheme = std::move(scheme);
  // The track and hint belong to the old scheme; clearing them keeps clicks and hints from
  // reaching old bars before the next redraw.
  m_schemeTrack = {};
  m_scheme->SetHint({});
  m_scheme->setVisible(m_tileScheme != nullptr);
  RedrawScheme();
}

void TGraphPanel::RedrawScheme() {
  if (!m_tileScheme || m_scheme->width() <= 0) return;
  const TPrimerMolInfo& mol = m_host.Mol();
  // The track is kept so that SchemePressed and SchemeMoved hit-test against what was last drawn.
  m_schemeTrack =
      graph::ComputeSchemeTrack(*m_tileScheme, mol.SeqLength(), m_scheme->width(), m_host.FirstVisibleBase(),
                                m_host.LastVisibleBase(), mol.UpperPos(), mol.LowerPos());
  QPixmap image = m_scheme->NewImage();
  QPainter painter(&image);
  m_painter.PaintScheme(painter, m_scheme->size(), m_schemeTrack, Colors());
  painter.end();
  m_scheme->ShowImage(image);
}

void TGraphPanel::SchemePressed(const TBoxMouse& mouse) {
  if (mouse.Button != Qt::LeftButton || !m_tileScheme) return;
  if (const auto amplicon = graph::AmpliconAt(m_schemeTrack, mouse.Pos.x(), mouse.Pos.y()))
    emit AmpliconClicked(*amplicon);
}

void TGraphPanel::SchemeMoved(const TBoxMouse& mouse) {
  if (!m_tileScheme) return;
  m_scheme->SetHint(
      QString::fromLatin1(graph::SchemeHint(*m_tileScheme, m_schemeTrack, mouse.Pos.x(), mouse.Pos.y())));
}

void TGraphPanel::Redraw() {
  RedrawStrip();
  RedrawGraph();
}

void TGraphPanel::DrawMouseLine() {
  // A graph image must exist to copy, and the mouse must be over one of the three tracked boxes.
  if (!m_host.SequenceDisplayable() || m_graphBackup.isNull()) return;
  if (!m_ruler->MouseOver() && !m_graph->MouseOver() && !m_strip->MouseOver()) return;
  TPrimerMolInfo& mol = m_host.Mol();
  const int base = m_host.MouseBase();
  const TGraphMethod kind = mol.GraphMethod();
  std::optional<int> upperY;
  std::optional<int> lowerY;
  // Upper values are shown only for bases from UpperLength up to, but not including, SeqLength −
  // UpperLength: with 100 bases and a 20-base primer, that is bases 20 to 79.
  if (mol.UpperLength() <= base && base < mol.SeqLength() - mol.UpperLength()) {
    upperY = m_range.Y(mol.UpperProfileAt(base, kind));
  }
  // Lower values need base < SeqLength − LowerLength: with 100 bases and a 20-base primer, up to
  // base 79.
  if (base < mol.SeqLength() - mol.LowerLength()) lowerY = m_range.Y(mol.LowerProfileAt(base, kind));
  // Each call works on a fresh copy of the backup, so the previous mouse line does not remain.
  QPixmap image = m_graphBackup;
  QPainter painter(&image);
  m_painter.PaintMouseLine(painter, m_graph->height(), m_mouseX, upperY, lowerY);
  painter.end();
  m_graph->ShowImage(image);
}

bool TGraphPanel::MouseInputOn() const {
  return !m_host.Mol().Sequence().empty() && m_host.SequenceDisplayable();
}

void TGraphPanel::TrackMouse(int x, int y) {
  if (!m_host.SequenceDisplayable()) {
    m_graph->SetHint({});
    m_strip->SetHint({});
    return;
  }
  const auto column = graph::TrackColumn(x, StripWidth(), m_host.FirstVisibleBase());
  // When TrackColumn gives nothing, the previous mouse position and hints stay as they were.
  if (!column) return;
  m_mouseX = column->MouseX;
  m_mouseY = y;
  // The host receives the column's snapped x, not the raw x; y is passed as given.
  m_host.SetMousePosition(column->MouseBase, m_mouseX, m_mouseY);
  TPrimerMolInfo& mol = m_host.Mol();
  const QString hint = QString::fromLatin1(graph::MouseHint(mol, column->MouseBase, mol.DecimalSeparator()));
  m_graph->SetHint(hint);
  m_strip->SetHint(hint);
}

void TGraphPanel::RulerPressed(const TBoxMouse& mouse) {
  TrackMouse(mouse.Pos.x(), mouse.Pos.y());
  if (!MouseInputOn()) return;
  const auto position = graph::RulerScrollPosition(mouse.Pos.x(), m_ruler->width(), m_host.Mol().SeqLength());
  // RulerScrollPosition may give nothing; the host's scroll bar clamps any position it does get.
  if (position) m_host.SetScrollPosition(*position);
}

void TGraphPanel::RangePressed(const TBoxMouse& mouse) {
  if (m_host.Mol().Sequence().empty()) return;
  TrackMouse(mouse.Pos.x(), mouse.Pos.y());
  // A sequence too short to show takes no mouse input: the mouse base would be stale.
  if (!m_host.SequenceDisplayable()) return;
  // An armed Ctrl+left clears the selection, then starts a new one at the mouse base. Later
  // Ctrl+left presses and drags, now disarmed, extend that selection. Any call without Ctrl+left
  // re-arms, so the next Ctrl+left starts afresh.
  const bool ctrlLeft = CtrlLeft(mouse);
  bool& armed = SelectionArmed();
  if (ctrlLeft && armed) m_host.SetSelection(0, 0);
  if (ctrlLeft && m_host.SelStart() > 0) {
    ExtendSelection();
    armed = false;
  } else if (ctrlLeft && m_host.SelStart() == 0) {
    // The selection starts at the mouse base with the host's current length, then extends to the
    // mouse.
    m_host.SetSelection(m_host.MouseBase(), m_host.SelLength());
    ExtendSelection();
    armed = false;
  }
  if (!ctrlLeft) armed = true;
  // The strip is redrawn on every call that gets this far, so the highlight follows the selection.
  RedrawStrip();
}

void TGraphPanel::BoxMoved(TBox box, const TBoxMouse& mouse) {
  TrackMouse(mouse.Pos.x(), mouse.Pos.y());
  // All three boxes are marked as moused over, so DrawMouseLine draws whichever box the mouse is
  // moving in.
  for (auto* each : {m_ruler, m_graph, m_strip}) each->SetMouseOver(true);
  if (box == TBox::Ruler && (mouse.Buttons & Qt::LeftButton)) RulerPressed(mouse);
  // Every move goes through RangePressed, so a Ctrl+left drag keeps extending the selection.
  RangePressed(mouse);
  DrawMouseLine();
}

void TGraphPanel::RangeReleased(const TBoxMouse& mouse) {
  if (m_host.Mol().Sequence().empty()) return;
  TrackMouse(mouse.Pos.x(), mouse.Pos.y());
  if (!m_host.SequenceDisplayable()) return;
  const bool ctrl = mouse.Modifiers & Qt::ControlModifier;
  // On release the left button is the one that went up.
  const bool left = mouse.Button == Qt::LeftButton || (mouse.Buttons & Qt::LeftButton);
  if (ctrl && left && m_host.SelStart() > 0) ExtendSelection();
  // A release with Ctrl held only finishes the selection; primers are placed only on releases
  // without Ctrl.
  if (ctrl) return;
  TPrimerMolInfo& mol = m_host.Mol();
  const int base = m_host.MouseBase();
  if (mouse.Button == Qt::LeftButton) {
    // A left release places the upper primer ending at the mouse base: base 50 with a 20-base
    // primer gives a start of 31. A right release places the lower primer starting at the base.
    // The host applies its own rules to both requests.
    m_host.PlaceUpperPrimer(base - mol.UpperLength() + 1, mol.UpperLength());
  } else if (mouse.Button == Qt::RightButton) {
    m_host.PlaceLowerPrimer(base, mol.LowerLength());
  }
  RedrawStrip();
}

int TGraphPanel::ExtendSelection() {
  // The current selection is extended to reach the mouse base and copied to both the selection and
  // the search region. Callers in this file ignore the returned length.
  const auto range = graph::ExtendSelection({m_host.SelStart(), m_host.SelLength()}, m_host.MouseBase());
  m_host.SetSelection(range.Start, range.Length);
  m_host.SetSearchRegion(range.Start, range.Length);
  return range.Length;
}

void TGraphPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only a change in strip width emits the signal; resizes that keep the width send nothing.
  if (m_strip->width() != m_lastStripWidth) {
    m_lastStripWidth = m_strip->width();
    emit StripResized();
  }
}

}  // namespace vardelo
