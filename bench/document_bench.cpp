// The sequence document: opening 5 Mb FASTA and GenBank files, and reading the melting profile.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "samplefiles.h"
#include "document/primermolinfo.h"

namespace {

using vardelo::bench::kBases;
using vardelo::bench::RandomBases;
using vardelo::bench::Samples;

void OpenThroughDocument(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    vardelo::TPrimerMolInfo doc;
    doc.OpenFromFile(path);
    if (doc.SeqLength() != static_cast<std::int32_t>(kBases)) state.SkipWithError("wrong base count");
    benchmark::DoNotOptimize(doc.Sequence().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
}

void BM_DocumentOpenFasta(benchmark::State& state) { OpenThroughDocument(state, Samples().Fasta()); }
void BM_DocumentOpenGenBank(benchmark::State& state) { OpenThroughDocument(state, Samples().GenBank()); }

// One screen of the graph: 1000 profile positions read for the first time, then again from the cache.
void BM_ProfileScreen(benchmark::State& state) {
  vardelo::TPrimerMolInfo doc;
  doc.SetSequence(RandomBases(100'000));
  const bool cached = state.range(0) != 0;
  const auto kind = vardelo::GraphMethodFromNumber(static_cast<std::int32_t>(state.range(1)));
  const auto other = kind == vardelo::TGraphMethod::MeltingTemp ? vardelo::TGraphMethod::FreeEnergy
                                                                : vardelo::TGraphMethod::MeltingTemp;
  for (auto _ : state) {
    if (!cached) {
      state.PauseTiming();
      doc.SetAnalysisParams(200, 50, 7, 0.5F, vardelo::TTmMethod::NearestNeighbour, kind);
      doc.SetAnalysisParams(200, 50, 7, 0.5F, vardelo::TTmMethod::NearestNeighbour, other);
      state.ResumeTiming();
    }
    float sum = 0;
    for (int pos = 50'000; pos < 51'000; ++pos) sum += doc.UpperProfileAt(pos, kind);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}

BENCHMARK(BM_DocumentOpenFasta)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentOpenGenBank)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfileScreen)
    ->ArgNames({"cached", "kind"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
