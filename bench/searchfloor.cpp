// The floor a primer search is measured against: open the template as the search does, then compute
// the nearest-neighbour Tm and the G+C count of every candidate of both strands (every start, every
// length, none over a letter other than a base), on one core and with nothing else. Since it covers
// every candidate, a search cannot come closer to it by examining fewer.
//
// Usage: vardelo_search_floor FILE [SHORTEST LONGEST]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "core/nucleotides.h"
#include "document/primermolinfo.h"
#include "search/tmcache.h"

namespace {

bool IsBase(char c) { return c == 'A' || c == 'C' || c == 'G' || c == 'T'; }

struct TFloorSums {
  double sum = 0;  // of every Tm and G+C count, so that none of the work can be left out
  std::int64_t candidates = 0;
};

// Every candidate of one strand in the search's order (start, then length).
TFloorSums Scan(std::string strand, bool lower, int shortest, int longest, int naConc, int dnaConc) {
  for (char& c : strand) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  vardelo::TTmCache tm;
  tm.Reset(strand, lower, longest, naConc, dnaConc);
  const auto length = static_cast<std::int64_t>(strand.size());
  TFloorSums sums;
  std::int64_t plainEnd = 0;  // the first letter other than a base at or after the start
  for (std::int64_t start = 0; start < length; ++start) {
    if (plainEnd < start) plainEnd = start;
    while (plainEnd < length && IsBase(strand[std::size_t(plainEnd)])) ++plainEnd;
    // The G+C count of each length extends that of the next shorter one.
    std::int64_t gc =
        vardelo::CountGC(std::string_view(strand).substr(std::size_t(start), std::size_t(shortest - 1)));
    for (int len = shortest; len <= longest; ++len) {
      if (start + len >= length || start + len > plainEnd) break;
      const char added = strand[std::size_t(start + len - 1)];
      gc += added == 'G' || added == 'C';
      sums.sum += tm.Tm(start, len);
      sums.sum += static_cast<double>(gc);
      ++sums.candidates;
    }
  }
  return sums;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: %s FILE [SHORTEST LONGEST]\n", argv[0]);
    return 2;
  }
  const int shortest = argc == 4 ? std::atoi(argv[2]) : 18;
  const int longest = argc == 4 ? std::atoi(argv[3]) : 22;
  try {
    vardelo::TPrimerMolInfo doc;
    doc.OpenFromFile(argv[1]);
    const TFloorSums upper = Scan(doc.Sequence(), false, shortest, longest, doc.NaConc(), doc.DNAConc());
    const TFloorSums lower = Scan(doc.Complement(), true, shortest, longest, doc.NaConc(), doc.DNAConc());
    std::printf("%.6g %lld candidates\n", upper.sum + lower.sum,
                static_cast<long long>(upper.candidates + lower.candidates));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
