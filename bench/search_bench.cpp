#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "core/nucleotides.h"
#include "search/kmertable.h"
#include "search/occurrenceindex.h"
#include "search/primerpairlist.h"
#include "search/primerwizard.h"

namespace vardelo {
namespace {

std::string RandomSequence(std::int64_t length) {
  std::mt19937 random(42);
  std::uniform_int_distribution<int> base(0, 3);
  std::string sequence(static_cast<std::size_t>(length), 'A');
  for (char& c : sequence) c = "ACGT"[base(random)];
  return sequence;
}

// A whole search with the default parameters over the whole sequence, uniqueness of both the primer
// and its tail on, and count limits high enough that no phase ends early on a short sequence.
void BM_DefaultSearch(benchmark::State& state) {
  TSearchInput input;
  input.Sequence = RandomSequence(state.range(0));
  input.Complement = ComplementBases(input.Sequence);
  input.Params.PCRStart = 1;
  input.Params.PCRStop = static_cast<std::int32_t>(state.range(0));
  input.Params.CBUniqPrimer = true;
  input.PrimerCountLimit = 10000;
  input.PrimerPairCountLimit = 10000;
  for (auto _ : state) {
    TPrimerPairList pairs;
    TPrimerWizard wizard(input, pairs, nullptr);
    wizard.Execute();
    benchmark::DoNotOptimize(pairs.Count());
  }
}
BENCHMARK(BM_DefaultSearch)->Arg(2'000)->Arg(20'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

void BM_IndexBuild(benchmark::State& state) {
  const std::string sequence = RandomSequence(state.range(0));
  for (auto _ : state) {
    TOccurrenceIndex index(sequence);
    benchmark::DoNotOptimize(index.Size());
  }
}
BENCHMARK(BM_IndexBuild)->Arg(100'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The costs that grow with the template, on 5 and 20 Mb: each must grow linearly (the fitted
// complexity and its RMS show how closely).
std::string RepeatRichSequence(std::int64_t length) {
  std::string sequence = RandomSequence(length);
  std::mt19937 random(7);
  for (std::size_t at = 0; at + 40 < sequence.size(); at += 400 + random() % 400) {
    const std::string unit = random() % 2 == 0 ? std::string(1, "ACGT"[random() % 4])
                                               : std::string{"ACGT"[random() % 4], "ACGT"[random() % 4]};
    for (std::size_t i = 0; i < 16; ++i) sequence[at + i] = unit[i % unit.size()];
  }
  return sequence;
}

void BM_MaskRepeatsLinear(benchmark::State& state) {
  const std::string sequence = RepeatRichSequence(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::string strand = sequence;
    std::string complement;
    state.ResumeTiming();
    MaskRepeats(strand, complement, 8);
    benchmark::DoNotOptimize(complement.data());
  }
  state.SetComplexityN(state.range(0));
}

void BM_SuffixIndexLinear(benchmark::State& state) {
  const std::string sequence = RepeatRichSequence(state.range(0));
  for (auto _ : state) {
    TOccurrenceIndex index(sequence);
    benchmark::DoNotOptimize(index.Size());
  }
  state.SetComplexityN(state.range(0));
}

void BM_KmerTableLinear(benchmark::State& state) {
  const std::string sequence = RepeatRichSequence(state.range(0));
  for (auto _ : state) {
    TKmerTable table(sequence, 10);
    benchmark::DoNotOptimize(table.K());
  }
  state.SetComplexityN(state.range(0));
}

void BM_KmerPresenceLinear(benchmark::State& state) {
  const std::string sequence = RepeatRichSequence(state.range(0));
  for (auto _ : state) {
    TKmerPresence presence(sequence, 13);
    benchmark::DoNotOptimize(presence.K());
  }
  state.SetComplexityN(state.range(0));
}

#define VARDELO_LINEAR(name)          \
  BENCHMARK(name)                     \
      ->Arg(5'000'000)                \
      ->Arg(20'000'000)               \
      ->Iterations(3)                 \
      ->Unit(benchmark::kMillisecond) \
      ->Complexity(benchmark::oN)
VARDELO_LINEAR(BM_MaskRepeatsLinear);
VARDELO_LINEAR(BM_SuffixIndexLinear);
VARDELO_LINEAR(BM_KmerTableLinear);
VARDELO_LINEAR(BM_KmerPresenceLinear);

// One uniqueness question (a 20-mer taken from the sequence), by the index and by the scan.
void BM_UniquenessIndex(benchmark::State& state) {
  const std::string sequence = RandomSequence(state.range(0));
  const TOccurrenceIndex index(sequence);
  std::int64_t at = 0;
  for (auto _ : state) {
    at = (at + 7919) % (state.range(0) - 20);
    benchmark::DoNotOptimize(index.OccursMoreThanOnce(std::string_view(sequence).substr(at, 20)));
  }
}
BENCHMARK(BM_UniquenessIndex)->Arg(100'000)->Arg(10'000'000);

void BM_UniquenessScan(benchmark::State& state) {
  const std::string sequence = RandomSequence(state.range(0));
  std::int64_t at = 0;
  for (auto _ : state) {
    at = (at + 7919) % (state.range(0) - 20);
    const TOccurrence o = ScanOccurrence(sequence, std::string_view(sequence).substr(at, 20));
    benchmark::DoNotOptimize(o.First != o.Last);
  }
}
BENCHMARK(BM_UniquenessScan)->Arg(100'000)->Arg(10'000'000);

}  // namespace
}  // namespace vardelo
