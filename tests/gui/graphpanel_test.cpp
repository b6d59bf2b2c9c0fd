/*
 * Tests the primer graph panel and the geometry functions in vardelo::graph behind it. Geometry
 * slots call ComputeGraphRange, SampleProfiles, the curve functions, ComputeStripRows and
 * ComputeOverview directly on a document and compare numbers and strings. Widget slots build a
 * TFixture, which shows a TGraphPanel over a TFakeHost; mouse input sent to the panel's paint
 * boxes comes back as selections, primer placements, scroll positions and mouse bases recorded in
 * the host's fields, and drawn images are scanned with InkColumns. The selection-armed flag is
 * static and shared by every panel, so init resets it before each slot. The last slot checks the
 * same wiring inside a real document window.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include "document/primermolinfo.h"
#include "docwindow/childformseq.h"
#include "docwindow/frameparams.h"
#include "docwindow/graphgeometry.h"
#include "docwindow/graphhost.h"
#include "docwindow/graphpanel.h"
#include "docwindowfakes.h"

using namespace vardelo;
using vardelo::test::Part;
using vardelo::test::Run;
namespace g = vardelo::graph;

// Registered so data rows can carry sample vectors and graph methods.
Q_DECLARE_METATYPE(std::vector<float>)
Q_DECLARE_METATYPE(vardelo::TGraphMethod)

namespace {

constexpr TGraphMethod kTm = TGraphMethod::MeltingTemp;
constexpr TGraphMethod kDG = TGraphMethod::FreeEnergy;
// 959 is 1000 - 41, the strip width StripResizeIsAnnounced checks, and 959 / 8 - 2 = 117.
constexpr int kPanelWidth = 1000;  // strip 959 pixels: 117 bases span, 118 columns
constexpr int kPanelHeight = 400;

// A linear congruential generator with a fixed seed picks each base from bits 16 and 17, so every
// run gets the same sequence and the pixel, curve and hint checks stay reproducible.
std::string MakeSequence(int length) {
  std::string seq;
  std::uint32_t state = 777;
  while (static_cast<int>(seq.size()) < length) {
    state = state * 1103515245U + 12345U;
    seq += "ACGT"[(state >> 16) & 3U];
  }
  return seq;
}

// The window as the graph sees it: plain fields, placements and scrolls recorded.
class TFakeHost final : public TGraphHost {
 public:
  TPrimerMolInfo Doc;
  TFrameParams Params;
  int First = 1;
  int Last = 100;
  int WindowWidth = kPanelWidth;
  int Start = 0;
  int Length = 0;
  // Start 0 and Base 50 are the values slots compare against to show that input never reached the
  // host.
  int Base = 50;
  std::vector<std::pair<int, int>> UpperPlacements;
  std::vector<std::pair<int, int>> LowerPlacements;
  // Empty until the panel asks for a scroll, so a move without a button can be shown to scroll
  // nothing; the value is kept as passed, without clamping.
  std::optional<int> Scroll;

  TPrimerMolInfo& Mol() override { return Doc; }
  // With the 1000-pixel width a sequence is displayable only when longer than 1000 / 8 + 1 = 126
  // bases.
  bool SequenceDisplayable() const override { return WindowWidth / 8 + 1 < Doc.SeqLength(); }
  int FirstVisibleBase() const override { return First; }
  int LastVisibleBase() const override { return Last; }
  int SelStart() const override { return Start; }
  int SelLength() const override { return Length; }
  void SetSelection(int start, int length) override {
    Start = start;
    Length = length;
  }
  int MouseBase() const override { return Base; }
  void SetMousePosition(int base, int, int) override { Base = base; }
  QColor UpperColor() const override { return Qt::red; }
  QColor LowerColor() const override { return Qt::blue; }
  void PlaceUpperPrimer(int start, int length) override { UpperPlacements.emplace_back(start, length); }
  void PlaceLowerPrimer(int leftmost, int length) override { LowerPlacements.emplace_back(leftmost, length); }
  void SetScrollPosition(int position) override { Scroll = position; }
  // Passes the selection to the parameter panel, whose PCR start and stop values the Ctrl-drag
  // slot reads back.
  void SetSearchRegion(int start, int width) override { Params.SetRegionsFromSelection(start, width); }
};

// A host with a sequence and a shown panel whose visible range follows the strip width.
struct TFixture {
  // Declared before the panel because the panel is built with a reference to it.
  TFakeHost host;
  TGraphPanel panel{host};

  // The panel is resized and shown before Last is set, since StripWidth follows the shown width:
  // Last = first + 959 / 8 - 2 = first + 117, and only then is it redrawn. A length of 0 leaves
  // the document without a sequence.
  explicit TFixture(int seqLength, int first = 1) {
    if (seqLength > 0) host.Doc.SetSequence(MakeSequence(seqLength));
    panel.resize(kPanelWidth, kPanelHeight);
    panel.show();
    host.First = first;
    host.Last = first + panel.StripWidth() / 8 - 2;
    panel.Redraw();
  }
};

// Column k = base - first + 1 spans x 8k to 8k + 7; the point is 3 pixels into it, so base 30 with
// first 1 gives 243.
int XOfBase(int base, int first) { return 8 * (base - first + 1) + 3; }

// Builds the event at y 30 and delivers it synchronously, so a move can report held buttons and
// modifiers.
void Send(QWidget* box, QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPointF pos(x, 30);
  QMouseEvent event(type, pos, box->mapToGlobal(pos), button, buttons, modifiers);
  QApplication::sendEvent(box, &event);
}

// Columns [min, max] of pixels differing from `background` inside a box of the image.
std::optional<std::pair<int, int>> InkColumns(const QImage& image, QRect area, QRgb background) {
  std::optional<std::pair<int, int>> ink;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixel(x, y) == background) continue;
      if (!ink) ink = std::make_pair(x, x);
      ink->first = std::min(ink->first, x);
      ink->second = std::max(ink->second, x);
    }
  }
  return ink;
}

}  // namespace

class TGraphPanelTest : public QObject {
  Q_OBJECT

 private slots:
  // A Ctrl-drag leaves the static flag cleared, so each slot starts armed.
  void init() { TGraphPanel::SelectionArmed() = true; }

  // Tm starts from a 55..70 axis and dG from -40..-36; values outside widen it, except that Tm 8
  // does not lower the bottom and a dG of -1 or above does not raise the top.
  void ValueRange_data() {
    QTest::addColumn<TGraphMethod>("kind");
    QTest::addColumn<std::vector<float>>("upper");
    QTest::addColumn<std::vector<float>>("lower");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");
    QTest::newRow("Tm within 55..70 keeps the axis")
        << kTm << std::vector<float>{56, 69} << std::vector<float>{60, 55} << 70.0 << 55.0;
    QTest::newRow("Tm 80 raises the top")
        << kTm << std::vector<float>{60, 80} << std::vector<float>{60, 62} << 80.0 << 55.0;
    QTest::newRow("Tm 40 lowers the bottom")
        << kTm << std::vector<float>{60, 40} << std::vector<float>{60, 62} << 70.0 << 40.0;
    QTest::newRow("Tm 8 does not lower the bottom")
        << kTm << std::vector<float>{60, 8} << std::vector<float>{60, 62} << 70.0 << 55.0;
    // A base near the start has no upper value: the -1 stand-in keeps its low lower value out.
    QTest::newRow("Tm, upper missing at the start")
        << kTm << std::vector<float>{-1, 60} << std::vector<float>{40, 62} << 70.0 << 55.0;
    // Near the end only the upper value exists; it still raises the top.
    QTest::newRow("Tm, lower missing at the end")
        << kTm << std::vector<float>{62, 85} << std::vector<float>{60, -1} << 85.0 << 55.0;
    QTest::newRow("Tm, lower missing, upper low")
        << kTm << std::vector<float>{62, 30} << std::vector<float>{60, -1} << 70.0 << 55.0;
    QTest::newRow("dG within -40..-36 keeps the axis")
        << kDG << std::vector<float>{-37, -39} << std::vector<float>{-38, -36.5} << -36.0 << -40.0;
    QTest::newRow("dG -30 raises the top")
        << kDG << std::vector<float>{-30, -38} << std::vector<float>{-38, -37} << -30.0 << -40.0;
    QTest::newRow("dG -1 or above never raises the top")
        << kDG << std::vector<float>{-0.5, -1} << std::vector<float>{-0.2, -1} << -36.0 << -40.0;
    // The -1 stand-in is the larger value: the existing -20 cannot raise the top.
    QTest::newRow("dG, lower missing at the end")
        << kDG << std::vector<float>{-38, -20} << std::vector<float>{-37, -1} << -36.0 << -40.0;
    QTest::newRow("dG, upper missing at the start")
        << kDG << std::vector<float>{-1, -38} << std::vector<float>{-45, -37} << -36.0 << -45.0;
  }

  void ValueRange() {
    QFETCH(TGraphMethod, kind);
    QFETCH(std::vector<float>, upper);
    QFETCH(std::vector<float>, lower);
    QFETCH(double, top);
    QFETCH(double, bottom);
    const auto range = g::ComputeGraphRange(kind, upper, lower, 300);
    QCOMPARE(range.Top, top);
    QCOMPARE(range.Bottom, bottom);
    // Scale maps the range onto height - 0.5 rows: 55..70 on 300 rows gives 299.5 / 15, about
    // 19.97 pixels per degree.
    QCOMPARE(range.Scale, 299.5 / (top - bottom));
  }

  // With no samples the Tm axis is 70..55 over 300 rows: 62.5 lies 7.5 below the top, 7.5 * 299.5
  // / 15 = 149.75, shown at 150, and -1 lands at 1418.
  void YMapping_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("y");
    QTest::newRow("top at the first row") << 70.0 << 0;
    QTest::newRow("bottom just below the graph") << 55.0 << 300;
    QTest::newRow("middle, rounded down") << 62.5 << 150;
    QTest::newRow("above the top, negative") << 71.0 << -20;
    QTest::newRow("missing value far below") << -1.0 << 1418;
  }

  void YMapping() {
    QFETCH(double, value);
    QFETCH(int, y);
    const std::vector<float> none;
    const auto range = g::ComputeGraphRange(TGraphMethod::MeltingTemp, none, none, 300);
    QCOMPARE(range.Y(value), y);
  }

  // A 301-row graph puts the quarter lines at 75, 150 and 225, fractions measured up from row 300.
  void GridLinesAtQuarters() {
    const std::vector<float> none;
    const auto range = g::ComputeGraphRange(TGraphMethod::MeltingTemp, none, none, 301);
    QCOMPARE(range.GridY(0.75), 75);
    QCOMPARE(range.GridY(0.5), 150);
    QCOMPARE(range.GridY(0.25), 225);
  }

  // The window is first..first + 117 on 300 bases. At first 1 the upper curve begins at base 20;
  // at first 183 the lower curve stops at base 280, giving 280 - 183 + 1 = 98 points instead of
  // 118.
  void Curves_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("upperStartX");
    QTest::addColumn<int>("upperFirstX");
    QTest::addColumn<int>("lowerPoints");
    QTest::newRow("start: upper curve begins at base UpperLength") << 1 << 165 << 165 << 118;
    QTest::newRow("middle: both curves from the axis") << 100 << 15 << 13 << 118;
    QTest::newRow("end: lower curve stops at SeqLength - LowerLength") << 183 << 15 << 13 << 98;
  }

  void Curves() {
    QFETCH(int, first);
    QFETCH(int, upperStartX);
    QFETCH(int, upperFirstX);
    QFETCH(int, lowerPoints);
    TPrimerMolInfo doc;
    doc.SetSequence(MakeSequence(300));
    const auto samples = g::SampleProfiles(doc, first, first + 117);
    const auto range = g::ComputeGraphRange(samples.Kind, samples.Upper, samples.Lower, 300);
    const auto upper = g::UpperCurve(doc, samples, range);
    const auto lower = g::LowerCurve(doc, samples, range);
    QCOMPARE(upper.Start.X, upperStartX);
    QCOMPARE(upper.Points.front().X, upperFirstX);
    // In every row the upper curve ends at the last sample's x and the lower curve starts at x 15.
    QCOMPARE(upper.Points.back().X, g::PointX(samples.Count()));
    QCOMPARE(lower.Start.X, 15);
    QCOMPARE(static_cast<int>(lower.Points.size()), lowerPoints);
  }

  // All rows fit x = 8 * column + 4 - 4 * digits, text centred on the column's middle: 1000 at
  // column 1 gives 12 - 16 = -4, left of the strip.
  void RulerNumberCentring_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("x");
    QTest::newRow("100: 8 pixels left of its column") << 10 << 3 << 72;
    QTest::newRow("10: centred on the column's middle") << 10 << 2 << 76;
    QTest::newRow("1000 at column 1 starts left of the strip") << 1 << 4 << -4;
  }

  void RulerNumberCentring() {
    QFETCH(int, column);
    QFETCH(int, digits);
    QFETCH(int, x);
    QCOMPARE(g::RulerNumberX(column, digits), x);
  }

  // Geometry: the drawn number 100 spans 8 pixels left to 16 pixels right of its column.
  void RulerNumberIsDrawnCentred() {
    // First base 91 puts base 100 in column 10, so its number must lie within x 72 to 95 and have
    // ink on both sides of the column's own 8 pixels.
    TFixture f(300, 91);
    const QImage strip = f.panel.PaintBoxSekv()->Image().toImage();
    const QRgb background = f.panel.Colors().Background.rgb();
    const auto ink = InkColumns(strip, QRect(50, g::kNumberRowY, 70, 15), background);
    QVERIFY(ink);
    const int column = 100 - 91 + 1;
    QVERIFY2(ink->first >= 8 * column - 8, qPrintable(QString::number(ink->first)));
    QVERIFY2(ink->second < 8 * column + 16, qPrintable(QString::number(ink->second)));
    QVERIFY(InkColumns(strip, QRect(8 * column - 8, g::kNumberRowY, 8, 15), background));
    QVERIFY(InkColumns(strip, QRect(8 * column + 8, g::kNumberRowY, 8, 15), background));
  }

  // Geometry: strip characters stay inside their 8-pixel columns.
  void PrimerCharactersSitInTheirColumns() {
    TFixture f(300);
    // A 20-base upper primer at 11 covers bases 11 to 30, so its ink lies from ColumnX(11) up to
    // before ColumnX(31).
    f.host.Doc.SetUpperPrimer(false, 11, 20, "");
    f.panel.RedrawStrip();
    const QImage strip = f.panel.PaintBoxSekv()->Image().toImage();
    const QRgb background = f.panel.Colors().Background.rgb();
    const auto row = InkColumns(strip, QRect(0, g::kUpperRowY, strip.width(), 15), background);
    QVERIFY(row);
    QVERIFY(row->first >= g::ColumnX(11));
    QVERIFY(row->second < g::ColumnX(31));
    const auto firstCell = InkColumns(strip, QRect(g::ColumnX(11), g::kUpperRowY, 8, 15), background);
    QVERIFY(firstCell);
    // The first character's ink centre must fall 2 to 5 pixels into its column.
    const int centre = (firstCell->first + firstCell->second) / 2;
    QVERIFY2(centre >= g::ColumnX(11) + 2 && centre <= g::ColumnX(11) + 5,
             qPrintable(QString::number(centre)));
  }

  // Each window is 40 bases, first..first + 39, with 20-base primers. The product is drawn as
  // dashes on the other primer's row: at first 1 the lower row has '<' at offset 10, base 11 where
  // the upper primer starts; at first 191 the upper row has '>' at offset 28, base 219, the lower
  // primer's last base 200 + 20 - 1.
  void StripRows_data() {
    QTest::addColumn<int>("upperPos");
    QTest::addColumn<int>("lowerPos");
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("upperRow");  // '#' stands for the primer's own bases
    QTest::addColumn<QString>("lowerRow");
    const QString blank(10, ' ');
    const QString dash(10, '-');
    QTest::newRow("upper only, start")
        << 11 << -1 << 1 << blank + QString(20, '#') + blank << QString(40, ' ');
    QTest::newRow("both with product, start")
        << 11 << 200 << 1 << blank + QString(20, '#') + dash << blank + "<" + QString(19, '-') + dash;
    QTest::newRow("both with product, lower end")
        << 11 << 200 << 191 << QString(28, '-') + ">" + QString(11, ' ')
        << QString(9, '-') + QString(20, '#') + QString(11, ' ');
    // Upper at 200 and lower at 11 form no product, so no dashes appear; the lower primer also
    // lies outside bases 191..230.
    QTest::newRow("no product: primers the wrong way round")
        << 200 << 11 << 191 << QString(9, ' ') + QString(20, '#') + QString(11, ' ') << QString(40, ' ');
  }

  void StripRows() {
    QFETCH(int, upperPos);
    QFETCH(int, lowerPos);
    QFETCH(int, first);
    QFETCH(QString, upperRow);
    QFETCH(QString, lowerRow);
    TPrimerMolInfo doc;
    doc.SetSequence(MakeSequence(300));
    // Positions of -1 leave that primer unset.
    if (upperPos > 0) doc.SetUpperPrimer(false, upperPos, 20, "");
    if (lowerPos > 0) doc.SetLowerPrimer(false, lowerPos, 20, "");
    const auto rows = g::ComputeStripRows(doc, first, first + 39, 0, 0);
    // Replaces each '#' with the strand base at the same offset from first, so the patterns need
    // not spell out the generated sequence.
    const auto expand = [&](const QString& pattern, const std::string& strand) {
      std::string row = pattern.toStdString();
      for (std::size_t k = 0; k < row.size(); ++k) {
        if (row[k] == '#') row[k] = strand[static_cast<std::size_t>(first - 1) + k];
      }
      return row;
    };
    QCOMPARE(rows.Upper, expand(upperRow, doc.Sequence()));
    // The lower row is compared with the complement strand, the upper and sequence rows with the
    // sequence itself.
    QCOMPARE(rows.Lower, expand(lowerRow, doc.Complement()));
    QCOMPARE(rows.Sequence, doc.Sequence().substr(static_cast<std::size_t>(first - 1), 40));
  }

  void StripHighlightAndMarks() {
    TPrimerMolInfo doc;
    doc.SetSequence(MakeSequence(300));
    // Window 96..115 with selection 100, length 3: offsets 4 to 6 are highlighted, marks sit at
    // offsets 4, 9, 14 and 19 (bases 100, 105, 110, 115), and 100 is placed for column 100 - 96 +
    // 1 = 5.
    const auto rows = g::ComputeStripRows(doc, 96, 115, 100, 3);
    QCOMPARE(rows.Highlight,
             (std::vector<bool>{false, false, false, false, true,  true,  true,  false, false, false,
                                false, false, false, false, false, false, false, false, false, false}));
    QCOMPARE(rows.Bullets, std::string("    \x95    \x95    \x95    \x95"));
    QCOMPARE(rows.Numbers.size(), std::size_t{2});
    QCOMPARE(rows.Numbers[0].Text, std::string("100"));
    QCOMPARE(rows.Numbers[0].X, g::RulerNumberX(5, 3));
  }

  void Overview() {
    TPrimerMolInfo doc;
    doc.SetSequence(MakeSequence(1000));
    doc.SetUpperPrimer(false, 101, 20, "");
    doc.SetLowerPrimer(false, 501, 20, "");
    // W = 520: q = 0.5 pixels per base.
    const auto overview = g::ComputeOverview(doc, 520, 201, 300, 601, 100);
    QCOMPARE(*overview.Selection, (g::TRect{310, 6, 360, 21}));
    QCOMPARE(*overview.Product, (g::TRect{60, 12, 270, 15}));
    QCOMPARE(*overview.UpperBar, (g::TRect{60, 9, 70, 11}));
    QCOMPARE(*overview.UpperBarb, (g::TLine{{70, 10}, {66, 6}}));
    QCOMPARE(*overview.LowerBar, (g::TRect{260, 16, 270, 18}));
    QCOMPARE(*overview.LowerBarb, (g::TLine{{260, 17}, {264, 21}}));
    QCOMPARE(overview.LeftBracketUp, (g::TLine{{110, 24}, {110, 1}}));
    QCOMPARE(overview.RightBracketBottom, (g::TLine{{520, 24}, {160, 24}}));
    doc.ClearLowerPrimer(false);
    // With selection length 0 and no lower primer, only the upper bar remains.
    const auto upperOnly = g::ComputeOverview(doc, 520, 201, 300, 0, 0);
    QVERIFY(!upperOnly.Selection && !upperOnly.Product && !upperOnly.LowerBar && upperOnly.UpperBar);
  }

  void FormatFixed_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    // Halves round away from zero, a value that rounds to zero shows no minus sign, and the
    // separator is read from the expected text.
    QTest::newRow("half rounds up") << 62.25 << 1 << "62.3";
    QTest::newRow("negative half rounds away from zero") << -12.25 << 1 << "-12,3";
    QTest::newRow("small negative shows no sign") << -0.04 << 1 << "0.0";
    QTest::newRow("no decimals") << 62.5 << 0 << "63";
  }

  void FormatFixed() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    const char separator = text.contains(',') ? ',' : '.';
    QCOMPARE(QString::fromStdString(g::FormatFixed(value, decimals, separator)), text);
  }

  // Rows with method 1 are Tm and the row with 0 is dG, as their patterns show. On 300 bases, base
  // 19 has no upper value and base 281 no lower one, and each missing value shows as '-'.
  void Hint_data() {
    QTest::addColumn<int>("graphMethod");
    QTest::addColumn<char>("separator");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("pattern");
    const QString tm = QStringLiteral(" \u00BAC");
    QTest::newRow("Tm in the middle")
        << 1 << '.' << 50
        << "^Position: 50\r\nUpper Tm: \\d+\\.\\d" + tm + "\r\nLower Tm: \\d+\\.\\d" + tm + "$";
    QTest::newRow("no upper primer ends before UpperLength")
        << 1 << '.' << 19 << "^Position: 19\r\nUpper Tm: -\r\nLower Tm: \\d+\\.\\d" + tm + "$";
    QTest::newRow("no lower primer starts past SeqLength - LowerLength")
        << 1 << '.' << 281 << "^Position: 281\r\nUpper Tm: \\d+\\.\\d" + tm + "\r\nLower Tm: -$";
    QTest::newRow("dG with a comma")
        << 0 << ',' << 50 << "^Position: 50\r\nUpper dG: -\\d+,\\d kcal/mol\r\nLower dG: -\\d+,\\d kcal/mol$";
  }

  void Hint() {
    QFETCH(int, graphMethod);
    QFETCH(char, separator);
    QFETCH(int, base);
    QFETCH(QString, pattern);
    // Bases past 100 are visible only when scrolled, so those rows start the view at base 200.
    const int first = base > 100 ? 200 : 1;
    TFixture f(300, first);
    f.host.Doc.SetAnalysisParams(200, 50, 7, 0.5F, TTmMethod::NearestNeighbour,
                                 GraphMethodFromNumber(graphMethod));
    f.host.Doc.SetDecimalSeparator(separator);
    // Tracking the base's x sets the host's mouse base and the hint, and the strip box must show
    // the same hint as the graph box.
    f.panel.TrackMouse(XOfBase(base, first), 30);
    QCOMPARE(f.host.Base, base);
    const QString hint = f.panel.PaintBoxTemps()->Hint();
    QVERIFY2(QRegularExpression(pattern).match(hint).hasMatch(), qPrintable(hint));
    QCOMPARE(f.panel.PaintBoxSekv()->Hint(), hint);
  }

  // Entering again (a dialog over the graph closed) must not bring back the hint of before.
  void HintOfBeforeIsNotShownAgain() {
    TFixture f(300);
    TPBMouseOver* graph = f.panel.PaintBoxTemps();
    graph->SetHint(QStringLiteral("old"));
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), graph->mapToGlobal(QPointF(10, 10)));
    QApplication::sendEvent(graph, &enter);
    QVERIFY(graph->MouseOver());
    QVERIFY(graph->Hint().isEmpty());
  }

  void TrackMouseOnlyInsideTheStrip() {
    // With first 11, x 17 lies in column 2, base 12, and the mouse line goes to 8 * 2 + 4 = 20. x
    // 8 and a point 8 pixels short of the strip's right end leave the base unchanged.
    TFixture f(300, 11);
    f.panel.TrackMouse(17, 5);
    QCOMPARE(f.host.Base, 12);
    QCOMPARE(f.panel.MouseX(), 20);
    f.panel.TrackMouse(8, 5);
    QCOMPARE(f.host.Base, 12);
    f.panel.TrackMouse(f.panel.StripWidth() - 8, 5);
    QCOMPARE(f.host.Base, 12);
  }

  void ClickPlacesPrimer_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("upperStart");
    QTest::addColumn<int>("lowerStart");
    // Left places a 20-base upper primer ending at the clicked base, 30 - 20 + 1 = 11; right
    // places a lower primer starting there.
    QTest::newRow("left at 30: upper 11..30") << 1 << int(Qt::LeftButton) << 30 << 11 << 0;
    QTest::newRow("right at 30: lower from 30") << 1 << int(Qt::RightButton) << 30 << 0 << 30;
    QTest::newRow("scrolled: left at 130") << 101 << int(Qt::LeftButton) << 130 << 111 << 0;
    QTest::newRow("middle button places nothing") << 1 << int(Qt::MiddleButton) << 30 << 0 << 0;
  }

  void ClickPlacesPrimer() {
    QFETCH(int, first);
    QFETCH(int, button);
    QFETCH(int, base);
    QFETCH(int, upperStart);
    QFETCH(int, lowerStart);
    TFixture f(300, first);
    const auto mouseButton = static_cast<Qt::MouseButton>(button);
    QTest::mouseClick(f.panel.PaintBoxTemps(), mouseButton, Qt::NoModifier, QPoint(XOfBase(base, first), 40));
    QCOMPARE(f.host.Base, base);
    using Placements = std::vector<std::pair<int, int>>;
    const Placements upper = upperStart > 0 ? Placements{{upperStart, 20}} : Placements{};
    const Placements lower = lowerStart > 0 ? Placements{{lowerStart, 20}} : Placements{};
    QCOMPARE(f.host.UpperPlacements, upper);
    QCOMPARE(f.host.LowerPlacements, lower);
  }

  void CtrlDragSetsRangeAndRegion() {
    TFixture f(300, 81);
    auto* graph = f.panel.PaintBoxTemps();
    const auto ctrl = Qt::ControlModifier;
    // A Ctrl+left press starts the range at the pressed base without placing a primer.
    Send(graph, QEvent::MouseButtonPress, XOfBase(100, 81), Qt::LeftButton, Qt::LeftButton, ctrl);
    QCOMPARE(f.host.Start, 100);
    Send(graph, QEvent::MouseMove, XOfBase(120, 81), Qt::NoButton, Qt::LeftButton, ctrl);
    QCOMPARE(f.host.Start, 100);
    // The range is inclusive: 100..120 is 21 bases. PCR stop 121 is start + length, and the
    // regions split at 100 + 21 / 2 = 110 into 100..110 and 110..121.
    QCOMPARE(f.host.Length, 21);
    const TSearchParameters& params = f.host.Params.Parameters();
    QCOMPARE(params.Value("PCRStart"), 100.0);
    QCOMPARE(params.Value("PCRStop"), 121.0);
    QCOMPARE(params.Value("PCRUpperStart"), 100.0);
    QCOMPARE(params.Value("PCRUpperStop"), 110.0);
    QCOMPARE(params.Value("PCRLowerStart"), 110.0);
    QCOMPARE(params.Value("PCRLowerStop"), 121.0);

    // Dragging back past the start keeps the right end.
    Send(graph, QEvent::MouseMove, XOfBase(90, 81), Qt::NoButton, Qt::LeftButton, ctrl);
    QCOMPARE(f.host.Start, 90);
    QCOMPARE(f.host.Length, 31);
    Send(graph, QEvent::MouseButtonRelease, XOfBase(90, 81), Qt::LeftButton, Qt::NoButton, ctrl);
    QCOMPARE(f.host.Start, 90);
    QCOMPARE(f.host.Length, 31);
    QVERIFY(f.host.UpperPlacements.empty());
    QCOMPARE(params.Value("PCRStart"), 90.0);
    QCOMPARE(params.Value("PCRStop"), 121.0);

    const auto rows = g::ComputeStripRows(f.host.Doc, 81, 130, f.host.Start, f.host.Length);
    // Exactly the 31 selected bases 90..120 are highlighted in the window 81..130.
    QCOMPARE(std::count(rows.Highlight.begin(), rows.Highlight.end(), true), 31);

    // A new Ctrl+left press continues the range until a move without Ctrl re-arms.
    Send(graph, QEvent::MouseButtonPress, XOfBase(125, 81), Qt::LeftButton, Qt::LeftButton, ctrl);
    // Still disarmed after the release, this press extends the range to 90..125, 36 bases.
    QCOMPARE(f.host.Start, 90);
    QCOMPARE(f.host.Length, 36);
    Send(graph, QEvent::MouseButtonRelease, XOfBase(125, 81), Qt::LeftButton, Qt::NoButton, ctrl);
    Send(graph, QEvent::MouseMove, XOfBase(126, 81), Qt::NoButton, Qt::NoButton);
    QVERIFY(TGraphPanel::SelectionArmed());
    Send(graph, QEvent::MouseButtonPress, XOfBase(140, 81), Qt::LeftButton, Qt::LeftButton, ctrl);
    // Re-armed by the plain move, a Ctrl press starts a fresh empty range at 140.
    QCOMPARE(f.host.Start, 140);
    QCOMPARE(f.host.Length, 0);
  }

  void RulerPressScrolls_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("position");
    // Ruler 959 pixels wide on 5000 bases: the view is centred on the pressed point.
    QTest::newRow("middle") << 489 << 2491;
    // The host keeps the position as passed, so -58 is what the panel asks for before any scroll
    // bar clamps it.
    QTest::newRow("left end, clamped by the scroll bar") << 10 << -58;
  }

  void RulerPressScrolls() {
    QFETCH(int, x);
    QFETCH(int, position);
    TFixture f(5000);
    // The ruler box has the strip's width, 1000 - 41.
    QCOMPARE(f.panel.PaintBoxLengths()->width(), 959);
    QTest::mousePress(f.panel.PaintBoxLengths(), Qt::LeftButton, Qt::NoModifier, QPoint(x, 12));
    QCOMPARE(f.host.Scroll, std::optional<int>(position));
  }

  void RulerDragScrolls() {
    TFixture f(5000);
    // A move scrolls only while the left button is held, and then to the same position as a press
    // at that x.
    Send(f.panel.PaintBoxLengths(), QEvent::MouseMove, 489, Qt::NoButton, Qt::NoButton);
    QVERIFY(!f.host.Scroll);
    Send(f.panel.PaintBoxLengths(), QEvent::MouseMove, 489, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(f.host.Scroll, std::optional<int>(2491));
  }

  // Geometry: the mouse line runs down the middle of the base's column, over a copy of the graph.
  void MouseLineAtMouseX() {
    TFixture f(300);
    // x 483 is in column 60, so the mouse line goes to that column's middle, 484.
    Send(f.panel.PaintBoxSekv(), QEvent::MouseMove, XOfBase(60, 1), Qt::NoButton, Qt::NoButton);
    QCOMPARE(f.panel.MouseX(), 8 * 60 + 4);
    const QImage shown = f.panel.PaintBoxTemps()->Image().toImage();
    const QImage backup = f.panel.GraphBackup().toImage();
    const int y = shown.height() / 2 + 7;
    QCOMPARE(QColor(shown.pixel(f.panel.MouseX(), y)), QColor(128, 0, 0));
    // The line is drawn on the shown image only; the backup keeps the plain graph, and RedrawGraph
    // copies it back.
    QVERIFY(backup.pixel(f.panel.MouseX(), y) != shown.pixel(f.panel.MouseX(), y));
    f.panel.RedrawGraph();
    QCOMPARE(f.panel.PaintBoxTemps()->Image().toImage(), backup);
  }

  void NoSequenceState_data() {
    QTest::addColumn<int>("length");
    QTest::newRow("empty") << 0;
    // 1000 / 8 + 1 = 126 bases, the longest length the host's rule rejects.
    QTest::newRow("window width div 8 + 1 bases") << kPanelWidth / 8 + 1;
  }

  // A too-short sequence shows the message and takes no mouse input anywhere.
  void NoSequenceState() {
    QFETCH(int, length);
    TFixture f(length);
    QVERIFY(!f.host.SequenceDisplayable());
    QVERIFY(!f.panel.PaintBoxSekv()->isEnabled());
    QVERIFY(!f.panel.PaintBoxLengths()->isEnabled());
    const QImage graph = f.panel.PaintBoxTemps()->Image().toImage();
    // The graph is filled with the button face colour, with text ink in a 400-pixel box just below
    // its centre.
    QCOMPARE(QColor(graph.pixel(2, 2)), f.panel.Colors().ButtonFace);
    const int w = graph.width();
    const int h = graph.height();
    QVERIFY(InkColumns(graph, QRect(w / 2 - 200, h / 2, 400, 20), f.panel.Colors().ButtonFace.rgb()));

    f.panel.PaintBoxTemps()->SetHint(QStringLiteral("old"));
    QTest::mouseClick(f.panel.PaintBoxTemps(), Qt::LeftButton, Qt::NoModifier, QPoint(XOfBase(30, 1), 40));
    QTest::mouseClick(f.panel.PaintBoxTemps(), Qt::LeftButton, Qt::ControlModifier,
                      QPoint(XOfBase(30, 1), 40));
    QTest::mouseClick(f.panel.PaintBoxSekv(), Qt::RightButton, Qt::NoModifier, QPoint(XOfBase(30, 1), 40));
    QVERIFY(f.host.UpperPlacements.empty());
    QVERIFY(f.host.LowerPlacements.empty());
    // Start 0 and Base 50 are the host's starting values: no click or move reached it.
    QCOMPARE(f.host.Start, 0);
    QCOMPARE(f.host.Base, 50);
    Send(f.panel.PaintBoxTemps(), QEvent::MouseMove, XOfBase(30, 1), Qt::NoButton, Qt::NoButton);
    QVERIFY(f.panel.PaintBoxTemps()->Hint().isEmpty());
    QCOMPARE(f.host.Base, 50);
  }

  void StripResizeIsAnnounced() {
    TFixture f(300);
    int announced = 0;
    QObject::connect(&f.panel, &TGraphPanel::StripResized, [&announced] { ++announced; });
    f.panel.resize(kPanelWidth + 80, kPanelHeight);
    QCOMPARE(announced, 1);
    // The strip is the panel width less 41 pixels: 1080 - 41 = 1039.
    QCOMPARE(f.panel.StripWidth(), kPanelWidth + 80 - 41);
  }

  // The document window wires the panel: clicks place primers in its document, a Ctrl+drag fills
  // its parameter panel, and the strip follows the window's scroll position.
  void DocumentWindowWiring() {
    test::TFakeMain main;
    TChildFormSeq window(main);
    window.Mol().SetFileName(VARDELO_DATA_DIR "/examples/AF074388.fst");
    window.FileOpen();
    window.resize(1280, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TGraphPanel* panel = Part<TGraphPanel>(window, "GraphArea");
    QVERIFY(window.SequenceDisplayable());
    QVERIFY(panel->PaintBoxSekv()->isEnabled());
    // The scroll bar pages by the visible span, the same StripWidth / 8 - 2 the fixture uses.
    QCOMPARE(Part<QScrollBar>(window, "ScrollBar")->pageStep(), panel->StripWidth() / 8 - 2);

    Run(window, TDocCommand::ToTheMiddle);
    const int first = window.FirstVisibleBase();
    QVERIFY(first > 1);
    auto* graph = panel->PaintBoxTemps();
    QTest::mouseClick(graph, Qt::LeftButton, Qt::NoModifier, QPoint(XOfBase(first + 40, first), 50));
    QCOMPARE(window.MouseBase(), first + 40);
    // A left click at first + 40 places the upper primer from first + 21, 20 bases ending at the
    // clicked base.
    QCOMPARE(window.Mol().UpperPos(), first + 21);
    QTest::mouseClick(graph, Qt::RightButton, Qt::NoModifier, QPoint(XOfBase(first + 100, first), 50));
    QCOMPARE(window.Mol().LowerPos(), first + 100);
    QVERIFY(window.Mol().ProductLength() > 0);

    Send(graph, QEvent::MouseButtonPress, XOfBase(first + 10, first), Qt::LeftButton, Qt::LeftButton,
         Qt::ControlModifier);
    Send(graph, QEvent::MouseMove, XOfBase(first + 30, first), Qt::NoButton, Qt::LeftButton,
         Qt::ControlModifier);
    Send(graph, QEvent::MouseButtonRelease, XOfBase(first + 30, first), Qt::LeftButton, Qt::NoButton,
         Qt::ControlModifier);
    QCOMPARE(window.SelStart(), first + 10);
    QCOMPARE(window.SelLength(), 21);
    QCOMPARE(Part<TFrameParams>(window, "FrameParams")->Parameters().Value("PCRStart"), double(first + 10));
    QCOMPARE(Part<TFrameParams>(window, "FrameParams")->Parameters().Value("PCRStop"), double(first + 31));
    // The Ctrl+drag sets the selection and the PCR range but leaves the upper primer where the
    // click put it.
    QCOMPARE(window.Mol().UpperPos(), first + 21);
  }
};

QTEST_MAIN(TGraphPanelTest)
#include "graphpanel_test.moc"
