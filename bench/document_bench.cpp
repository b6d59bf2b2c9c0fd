// The sequence document: opening 5 Mb FASTA and GenBank files, and reading the melting profile.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/primermolinfo.h"

namespace {

constexpr std::size_t kBases = 5'000'000;

std::string RandomBases(std::size_t count) {
  std::string bases(count, 'a');
  std::uint32_t state = 2024;
  for (char& base : bases) {
    state = state * 1664525U + 1013904223U;
    base = "acgt"[state >> 30];
  }
  return bases;
}

// The two sample files, written once into a temporary folder and removed at exit.
class TSampleFiles final {
 public:
  TSampleFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vardelo-docbench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    m_folder = pattern;
    const std::string bases = RandomBases(kBases);

    std::ofstream fasta(Fasta(), std::ios::binary);
    fasta << ">bench sequence\r\n";
    for (std::size_t pos = 0; pos < bases.size(); pos += 60) fasta << bases.substr(pos, 60) << "\r\n";

    std::ofstream genbank(GenBank(), std::ios::binary);
    genbank << "LOCUS       BENCH              " << kBases << " bp    DNA     linear   SYN\n"
            << "DEFINITION  Synthetic benchmark sequence.\n"
            << "FEATURES             Location/Qualifiers\n"
            << "     source          1.." << kBases << "\nORIGIN      \n";
    char number[32];
    for (std::size_t pos = 0; pos < bases.size(); pos += 60) {
      std::snprintf(number, sizeof number, "%9zu", pos + 1);
      genbank << number;
      for (std::size_t block = pos; block < pos + 60 && block < bases.size(); block += 10) {
        genbank << ' ' << bases.substr(block, 10);
      }
      genbank << '\n';
    }
    genbank << "//\n";
  }
  ~TSampleFiles() {
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }

  std::string Fasta() const { return (m_folder / "bench.fst").string(); }
  std::string GenBank() const { return (m_folder / "bench.gb").string(); }

 private:
  std::filesystem::path m_folder;
};

const TSampleFiles& Samples() {
  static const TSampleFiles samples;
  return samples;
}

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
  const int kind = static_cast<int>(state.range(1));
  for (auto _ : state) {
    if (!cached) {
      state.PauseTiming();
      doc.SetAnalysisParams(200, 50, 7, 0.5F, 2, static_cast<std::uint8_t>(kind));
      doc.SetAnalysisParams(200, 50, 7, 0.5F, 2, static_cast<std::uint8_t>(kind == 1 ? 0 : 1));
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
