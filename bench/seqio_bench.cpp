// Opening a 5 Mb sequence file: reader plus the document's filter.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "samplefiles.h"
#include "core/nucleotides.h"
#include "document/seqio.h"

namespace {

using vardelo::bench::kBases;
using vardelo::bench::RandomBases;
using vardelo::bench::Samples;

template <auto Reader>
void BM_OpenSequenceFile(benchmark::State& state, bool genbank) {
  const std::string path = genbank ? Samples().GenBank() : Samples().Fasta();
  for (auto _ : state) {
    vardelo::TSeqRecord record;
    Reader(path, record, nullptr);
    std::string sequence;
    std::string complement;
    vardelo::FilterSequence(record.sequence, true, true, sequence, complement);
    if (sequence.size() != kBases) state.SkipWithError("wrong base count");
    benchmark::DoNotOptimize(sequence.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
}

void BM_OpenFasta(benchmark::State& state) { BM_OpenSequenceFile<vardelo::ReadFasta>(state, false); }
void BM_OpenGenBank(benchmark::State& state) { BM_OpenSequenceFile<vardelo::ReadGenBank>(state, true); }

BENCHMARK(BM_OpenFasta)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGenBank)->Unit(benchmark::kMillisecond);

}  // namespace
