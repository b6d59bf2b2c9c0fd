// Writes a FASTA template for the search benchmarks: random bases from a fixed seed, with one of four
// 300-base elements copied in about every 1 kb, and 8-fold mono- and dinucleotide runs for the repeat
// mask.
//
// Usage: gentemplate LENGTH > template.fst
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const long long length = std::atoll(argv[1]);
  std::uint64_t state = 20240601ULL;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  static const char kBases[] = "ACGT";
  std::vector<std::string> elements(4);
  for (auto& e : elements) {
    e.resize(300);
    for (char& c : e) c = kBases[next() % 4];
  }
  std::string seq;
  seq.reserve(static_cast<std::size_t>(length) + 300);
  while (static_cast<long long>(seq.size()) < length) {
    const std::uint64_t r = next() % 1000;
    if (r < 1) {
      seq += elements[next() % elements.size()];
    } else if (r < 3) {
      const std::string unit =
          r < 2 ? std::string(1, kBases[next() % 4]) : std::string{kBases[next() % 4], kBases[next() % 4]};
      for (int i = 0; i < 8; ++i) seq += unit;
    } else {
      seq += kBases[next() % 4];
    }
  }
  seq.resize(static_cast<std::size_t>(length));
  std::printf(">template_%lld random bases with planted repeats\n", length);
  for (std::size_t i = 0; i < seq.size(); i += 70) std::printf("%s\n", seq.substr(i, 70).c_str());
  return 0;
}
