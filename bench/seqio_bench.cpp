// Opening a 5 Mb sequence file: reader plus the document's filter.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/nucleotides.h"
#include "document/seqio.h"

namespace {

constexpr std::size_t kBases = 5'000'000;

std::string RandomBases(std::size_t count) {
  std::string bases(count, 'a');
  std::uint32_t state = 12345;
  for (char& base : bases) {
    state = state * 1664525u + 1013904223u;
    base = "acgt"[state >> 30];
  }
  return bases;
}

// The two sample files, written once into a temporary folder and removed at exit.
class TSampleFiles final {
 public:
  TSampleFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vardelo-bench-XXXXXX").string();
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
