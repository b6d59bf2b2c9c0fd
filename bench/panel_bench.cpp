#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/dimers.h"
#include "core/nucleotides.h"
#include "core/quickdimer.h"
#include "panel/crossdimermatrix.h"
#include "panel/duplexscan.h"
#include "panel/panelplan.h"
#include "panel/poolassignment.h"

namespace {

// A fixed panel of random pairs, primers of 18 to 26 bases, so every run measures the same work.
vardelo::TPrimerSet RandomPanel(int pairs) {
  std::mt19937 random(2026);
  const auto primer = [&random] {
    std::string text;
    for (int i = 18 + int(random() % 9); i > 0; --i) text.push_back("ACGT"[random() % 4]);
    return text;
  };
  vardelo::TPrimerSet set;
  for (int k = 0; k < pairs; ++k) {
    const std::string name = "amp" + std::to_string(k);
    set.pairs.push_back({name,
                         {{name + "_LEFT", primer(), vardelo::TPrimerSide::Upper, false, std::nullopt},
                          {name + "_RIGHT", primer(), vardelo::TPrimerSide::Lower, false, std::nullopt}},
                         0,
                         std::nullopt,
                         {}});
  }
  return set;
}

const vardelo::TPrimerSet& Panel() {
  static const vardelo::TPrimerSet set = RandomPanel(384);
  return set;
}

const vardelo::TPanelPrimers& Primers() {
  static const vardelo::TPanelPrimers primers = vardelo::ListPrimers(Panel());
  return primers;
}

const vardelo::TDuplexEnergies& Energies() {
  static const vardelo::TDuplexEnergies energies = vardelo::DuplexEnergiesAt(37, vardelo::TTmConditions{});
  return energies;
}

// The whole matrix of 384 pairs (768 primers, 295,296 cells) on the given threads.
void BM_CrossDimerMatrix(benchmark::State& state) {
  for (auto _ : state) {
    const vardelo::TCrossDimerMatrix matrix(Primers().sequences, Energies(), int(state.range(0)));
    benchmark::DoNotOptimize(matrix.Cell(0, 1));
  }
  const double cells = 768.0 * 769.0 / 2.0;
  state.counters["cells/s"] =
      benchmark::Counter(cells * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CrossDimerMatrix)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// One cell: both duplexes of two packed primers.
void BM_MatrixCell(benchmark::State& state) {
  std::vector<vardelo::TDuplexStrand> strands;
  for (const std::string& primer : Primers().sequences) strands.push_back(vardelo::PackDuplexStrand(primer));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vardelo::BestDuplexes(strands[i % 768], strands[(i * 7 + 3) % 768], Energies()));
    ++i;
  }
}
BENCHMARK(BM_MatrixCell);

// The search's own dimer filter on one candidate: its 3' tail against itself, as the search asks it.
void BM_SearchDimerFilter(benchmark::State& state) {
  std::vector<vardelo::TDimerStrand> strands;
  for (const std::string& primer : Primers().sequences) strands.push_back(vardelo::PackDimerStrand(primer));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(vardelo::QuickSelfDimerBelow(strands[i++ % 768], 7, -5.0F));
}
BENCHMARK(BM_SearchDimerFilter);

// The quick dimer dG of two different primers, the filter's answer for a cross pair.
void BM_QuickCrossDimer(benchmark::State& state) {
  const std::vector<std::string>& primers = Primers().sequences;
  std::vector<std::string> reversed;
  for (const std::string& primer : primers) reversed.push_back(vardelo::Reverse(primer));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        vardelo::QuickDimerDeltaG(primers[i % 768], reversed[(i * 7 + 3) % 768], -100.0F));
    ++i;
  }
}
BENCHMARK(BM_QuickCrossDimer);

// Pool assignment of the 384 pairs: the fewest pools (0), or two and eight pools.
void BM_PoolAssignment(benchmark::State& state) {
  static const vardelo::TCrossDimerMatrix matrix(Primers().sequences, Energies(), 0);
  const int pools = int(state.range(0));
  const vardelo::TPoolProblem problem =
      vardelo::BuildPoolProblem(Panel(), Primers(), matrix, {}, vardelo::TDimerThresholds{}, pools == 0);
  vardelo::TPoolOptions options;
  options.pools = pools;
  int count = 0;
  for (auto _ : state) {
    const vardelo::TPoolResult result = vardelo::AssignPools(problem, options);
    count = result.poolCount;
    benchmark::DoNotOptimize(result.pool.data());
  }
  state.counters["pools"] = count;
}
BENCHMARK(BM_PoolAssignment)->Arg(0)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
