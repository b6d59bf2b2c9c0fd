#pragma once
// 5 Mb FASTA and GenBank sample files for the benchmarks, written once and removed at exit.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vardelo::bench {

inline constexpr std::size_t kBases = 5'000'000;

inline std::string RandomBases(std::size_t count) {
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

inline const TSampleFiles& Samples() {
  static const TSampleFiles samples;
  return samples;
}

}  // namespace vardelo::bench
