// The "Primer pairs" page with 10 000 pairs on a 5 Mb sequence: a click on each sortable column,
// which sorts the pair list and repaints the visible rows, as the user sees it. Offscreen.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include <QApplication>

#include "docwindow/frameprimerlist.h"
#include "search/primerpairlist.h"

namespace {

using namespace vardelo;

constexpr int kPairCount = 10'000;
constexpr int kSequenceLength = 5'000'000;

QApplication& App() {
  static int argc = 1;
  static char name[] = "vardelo_pairlist_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

TPairedPrimer RandomPrimer(std::uint32_t& state) {
  TPairedPrimer primer;
  state = state * 1664525U + 1013904223U;
  primer.length = 18 + static_cast<std::int32_t>(state >> 29);
  primer.position = static_cast<std::int32_t>(state % (kSequenceLength - 30)) + 1;
  primer.sequence.assign(static_cast<std::size_t>(primer.length), 'A');
  for (char& base : primer.sequence) {
    state = state * 1664525U + 1013904223U;
    base = "ACGT"[state >> 30];
  }
  primer.reversed.assign(primer.sequence.rbegin(), primer.sequence.rend());
  primer.tm = 55.0F + static_cast<float>(state % 1000) / 100.0F;
  primer.gc = 40.0F + static_cast<float>((state >> 10) % 2000) / 100.0F;
  return primer;
}

TPrimerPairList& Pairs() {
  static TPrimerPairList pairs;
  if (pairs.Count() == 0) {
    std::uint32_t state = 2024;
    for (int i = 0; i < kPairCount; ++i) {
      auto pair = std::make_unique<TPrimerPair>();
      pair->upper = RandomPrimer(state);
      pair->lower = RandomPrimer(state);
      pair->productLength = pair->lower.position + pair->lower.length - pair->upper.position;
      pair->tmDifference = std::abs(pair->upper.tm - pair->lower.tm);
      pair->gcDifference = std::abs(pair->upper.gc - pair->lower.gc);
      pairs.Append(std::move(pair));
    }
  }
  return pairs;
}

// Each measured click follows an unmeasured click on another key, so every sort starts from an order
// of its own key's disarray; the repaint is forced so it is counted.
void BM_PairListColumnClick(benchmark::State& state) {
  App();
  TFramePrimerList view(Pairs());
  view.resize(1000, 400);
  view.show();
  view.RefreshPairs();
  view.repaint();
  const int column = static_cast<int>(state.range(0));
  const int other = column == 9 ? 1 : 9;
  for (auto _ : state) {
    state.PauseTiming();
    view.ColumnClick(other);
    state.ResumeTiming();
    view.ColumnClick(column);
    view.repaint();
  }
  state.SetItemsProcessed(state.iterations() * kPairCount);
}
BENCHMARK(BM_PairListColumnClick)->DenseRange(1, 9)->ArgName("column")->Unit(benchmark::kMillisecond);

}  // namespace
