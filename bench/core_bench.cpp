#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/dimers.h"
#include "core/nucleotides.h"
#include "core/quickdimer.h"
#include "core/thermodynamics.h"

namespace {

// A fixed set of random primers of one length, so every run measures the same work.
std::vector<std::string> RandomPrimers(int length) {
  std::mt19937 random(static_cast<std::uint32_t>(length));
  std::vector<std::string> list(256);
  for (std::string& primer : list) {
    for (int i = 0; i < length; ++i) primer.push_back("ACGT"[random() % 4]);
  }
  return list;
}

const std::vector<std::string>& Primers() {
  static const std::vector<std::string> primers = RandomPrimers(20);
  return primers;
}

void BM_TmNN(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(vardelo::TmNN(Primers()[i++ % 256], 50, 200));
}
BENCHMARK(BM_TmNN);

void BM_TailDeltaG(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(vardelo::TailDeltaG(Primers()[i++ % 256], 7, 25));
}
BENCHMARK(BM_TailDeltaG);

void BM_QuickDimerDeltaG(benchmark::State& state) {
  // Self-annealing as the search tests it: the primer against its own reverse, full scan.
  std::vector<std::string> reversed;
  for (const std::string& primer : Primers()) reversed.push_back(vardelo::Reverse(primer));
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t k = i++ % 256;
    benchmark::DoNotOptimize(vardelo::QuickDimerDeltaG(Primers()[k], reversed[k], -100.0F));
  }
}
BENCHMARK(BM_QuickDimerDeltaG);

// Both self-dimer filters of one candidate with the default limits (tail of 7 at -1.5, whole primer at
// -4.5): first as two plain calls, then as the search makes them on the packed primer.
void BM_SelfDimerFiltersStrings(benchmark::State& state) {
  std::vector<std::string> reversed;
  for (const std::string& primer : Primers()) reversed.push_back(vardelo::Reverse(primer));
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t k = i++ % 256;
    const std::string_view p = Primers()[k];
    const bool tail = !(vardelo::QuickDimerDeltaG(p.substr(p.size() - 7), reversed[k], -1.5F) >= -1.5F);
    benchmark::DoNotOptimize(tail || !(vardelo::QuickDimerDeltaG(p, reversed[k], -4.5F) >= -4.5F));
  }
}
BENCHMARK(BM_SelfDimerFiltersStrings);

// Per primer length, as the search tries them; the whole primer is tested only when its tail passes.
void BM_SelfDimerFiltersPacked(benchmark::State& state) {
  const std::vector<std::string> primers = RandomPrimers(int(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    const vardelo::TDimerStrand p = vardelo::PackDimerStrand(primers[i++ % 256]);
    benchmark::DoNotOptimize(vardelo::QuickSelfDimerBelow(p, 7, -1.5F) ||
                             vardelo::QuickSelfDimerBelow(p, p.length, -4.5F));
  }
}
BENCHMARK(BM_SelfDimerFiltersPacked)->DenseRange(18, 25);

void BM_AnalyzeDimers(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& primer = Primers()[i++ % 256];
    benchmark::DoNotOptimize(vardelo::AnalyzeDimers(primer, primer, 25, 0.5F));
  }
}
BENCHMARK(BM_AnalyzeDimers);

void BM_AnalyzeLoops(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(vardelo::AnalyzeLoops(Primers()[i++ % 256], 25, 0.5F));
}
BENCHMARK(BM_AnalyzeLoops);

}  // namespace
