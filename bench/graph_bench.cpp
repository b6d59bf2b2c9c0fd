// Redraw costs of the Graph page on a 5 Mb sequence at 1280 pixels: the graph, the strip with the
// overview ruler, and what a mouse move redraws. Runs offscreen (QT_QPA_PLATFORM=offscreen is set
// when no platform is chosen).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "document/primermolinfo.h"
#include "docwindow/graphgeometry.h"
#include "docwindow/graphhost.h"
#include "docwindow/graphpainter.h"
#include "docwindow/graphpanel.h"

namespace {

using namespace vardelo;

constexpr int kSequenceLength = 5'000'000;
constexpr int kPanelWidth = 1280;
constexpr int kGraphHeight = 500;
constexpr int kStripWidth = kPanelWidth - graph::kLeftAxisWidth - graph::kRightAxisWidth;
constexpr int kSpan = kStripWidth / graph::kBaseWidth - 2;

QApplication& App() {
  static int argc = 1;
  static char name[] = "vardelo_graph_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

std::string MakeSequence(int length) {
  std::string seq(static_cast<std::size_t>(length), 'A');
  std::uint32_t state = 2024;
  for (char& base : seq) {
    state = state * 1664525U + 1013904223U;
    base = "ACGT"[state >> 30];
  }
  return seq;
}

TPrimerMolInfo& Document(TGraphMethod graphMethod) {
  static std::unique_ptr<TPrimerMolInfo> doc;
  if (!doc) {
    doc = std::make_unique<TPrimerMolInfo>();
    doc->SetSequence(MakeSequence(kSequenceLength));
    doc->SetUpperPrimer(false, 2'400'001, 20, "");
    doc->SetLowerPrimer(false, 2'400'501, 20, "");
  }
  doc->SetAnalysisParams(200, 50, 7, 0.5F, TTmMethod::NearestNeighbour, graphMethod);
  return *doc;
}

// First visible base of scroll position k of five spread over the sequence.
int Position(int k) {
  return 1 + static_cast<int>(static_cast<std::int64_t>(kSequenceLength - kSpan - 1) * k / 4);
}

class TBenchHost final : public TGraphHost {
 public:
  explicit TBenchHost(TPrimerMolInfo& doc) : m_doc(doc) {}
  int First = 1;
  int Base = 50;
  TPrimerMolInfo& Mol() override { return m_doc; }
  bool SequenceDisplayable() const override { return true; }
  int FirstVisibleBase() const override { return First; }
  int LastVisibleBase() const override { return First + kSpan; }
  int SelStart() const override { return First + 10; }
  int SelLength() const override { return 30; }
  void SetSelection(int, int) override {}
  int MouseBase() const override { return Base; }
  void SetMousePosition(int base, int, int) override { Base = base; }
  QColor UpperColor() const override { return Qt::red; }
  QColor LowerColor() const override { return Qt::blue; }
  void PlaceUpperPrimer(int, int) override {}
  void PlaceLowerPrimer(int, int) override {}
  void SetScrollPosition(int position) override { First = position; }
  void SetSearchRegion(int, int) override {}

 private:
  TPrimerMolInfo& m_doc;
};

// Graph and left axis into a QImage at a scroll position whose profiles are already cached.
void BM_GraphRedraw(benchmark::State& state) {
  App();
  TPrimerMolInfo& doc = Document(GraphMethodFromNumber(static_cast<std::int32_t>(state.range(1))));
  TGraphPainter painter;
  const TGraphColors colors;
  QImage image(kStripWidth, kGraphHeight, QImage::Format_RGB32);
  QImage axis(graph::kLeftAxisWidth, kGraphHeight + 110, QImage::Format_RGB32);
  const int first = Position(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QPainter p(&image);
    const auto samples = graph::SampleProfiles(doc, first, first + kSpan);
    const auto range = graph::ComputeGraphRange(samples.Kind, samples.Upper, samples.Lower, kGraphHeight);
    painter.PaintGraph(p, image.size(), doc, samples, range, colors);
    QPainter a(&axis);
    painter.PaintLeftAxis(a, axis.size(), range, samples.Kind, colors);
  }
}
BENCHMARK(BM_GraphRedraw)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {static_cast<int>(TGraphMethod::MeltingTemp)}})
    ->ArgNames({"pos", "kind"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphRedraw)
    ->Args({2, static_cast<int>(TGraphMethod::FreeEnergy)})
    ->ArgNames({"pos", "kind"})
    ->Unit(benchmark::kMillisecond);

// The first drawing at a new scroll position: every visible profile value is computed.
void BM_GraphRedrawUncached(benchmark::State& state) {
  App();
  TPrimerMolInfo& doc = Document(TGraphMethod::MeltingTemp);
  TGraphPainter painter;
  const TGraphColors colors;
  QImage image(kStripWidth, kGraphHeight, QImage::Format_RGB32);
  int first = 3'000'001;
  for (auto _ : state) {
    QPainter p(&image);
    const auto samples = graph::SampleProfiles(doc, first, first + kSpan);
    const auto range = graph::ComputeGraphRange(samples.Kind, samples.Upper, samples.Lower, kGraphHeight);
    painter.PaintGraph(p, image.size(), doc, samples, range, colors);
    first += kSpan + 1;
  }
}
BENCHMARK(BM_GraphRedrawUncached)->Unit(benchmark::kMillisecond);

// Strip and overview ruler into QImages.
void BM_StripRedraw(benchmark::State& state) {
  App();
  TPrimerMolInfo& doc = Document(TGraphMethod::MeltingTemp);
  TGraphPainter painter;
  const TGraphColors colors;
  QImage strip(kStripWidth, graph::kStripHeight, QImage::Format_RGB32);
  QImage ruler(kStripWidth, graph::kRulerHeight, QImage::Format_RGB32);
  const int first = Position(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QPainter s(&strip);
    painter.PaintStrip(s, strip.size(), graph::ComputeStripRows(doc, first, first + kSpan, first + 10, 30),
                       colors);
    QPainter r(&ruler);
    painter.PaintOverview(r, ruler.size(),
                          graph::ComputeOverview(doc, kStripWidth, first, first + kSpan, first + 10, 30),
                          colors);
  }
}
BENCHMARK(BM_StripRedraw)->DenseRange(0, 4)->ArgName("pos")->Unit(benchmark::kMillisecond);

// The whole panel as the window uses it: a full redraw, then what one mouse move over the graph
// costs (tracking, hint, range handler, strip and ruler, mouse line).
void BM_PanelRedraw(benchmark::State& state) {
  App();
  TBenchHost host(Document(TGraphMethod::MeltingTemp));
  TGraphPanel panel(host);
  panel.resize(kPanelWidth, kGraphHeight + graph::kRulerHeight + graph::kStripHeight);
  panel.show();
  host.First = Position(static_cast<int>(state.range(0)));
  for (auto _ : state) panel.Redraw();
}
BENCHMARK(BM_PanelRedraw)->DenseRange(0, 4)->ArgName("pos")->Unit(benchmark::kMillisecond);

void BM_PanelMouseMove(benchmark::State& state) {
  App();
  TBenchHost host(Document(TGraphMethod::MeltingTemp));
  TGraphPanel panel(host);
  panel.resize(kPanelWidth, kGraphHeight + graph::kRulerHeight + graph::kStripHeight);
  panel.show();
  host.First = Position(static_cast<int>(state.range(0)));
  panel.Redraw();
  int x = 20;
  for (auto _ : state) {
    panel.BoxMoved(TGraphPanel::TBox::Graph,
                   TBoxMouse{QPoint(x, 100), Qt::NoButton, Qt::NoButton, Qt::NoModifier});
    x = x >= kStripWidth - 20 ? 20 : x + 7;
  }
}
BENCHMARK(BM_PanelMouseMove)->DenseRange(0, 4, 2)->ArgName("pos")->Unit(benchmark::kMillisecond);

}  // namespace
