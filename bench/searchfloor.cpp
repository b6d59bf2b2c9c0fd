// The floor a primer search is measured against: open the template as the search does, then compute
// the nearest-neighbour Tm and the G+C count of each candidate the search generates, on one core and
// with nothing else. bench/search.sh passes the search's own candidate counts.
//
// Usage: vardelo_search_floor FILE UPPER_CANDIDATES LOWER_CANDIDATES [SHORTEST LONGEST]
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

// Candidates of one strand in the search's order (start, then length), at most `count`; the sums of
// their Tm and G+C so that none of the work can be left out.
double Scan(std::string strand, bool lower, std::int64_t count, int shortest, int longest, int naConc,
            int dnaConc) {
  for (char& c : strand) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  vardelo::TTmCache tm;
  tm.Reset(strand, lower, longest, naConc, dnaConc);
  const auto length = static_cast<std::int64_t>(strand.size());
  double sum = 0;
  std::int64_t done = 0;
  std::int64_t plainEnd = 0;  // the first letter other than a base at or after the start
  for (std::int64_t start = 0; start < length && done < count; ++start) {
    if (plainEnd < start) plainEnd = start;
    while (plainEnd < length && IsBase(strand[std::size_t(plainEnd)])) ++plainEnd;
    for (int len = shortest; len <= longest && done < count; ++len) {
      if (start + len >= length || start + len > plainEnd) break;
      sum += tm.Tm(start, len);
      sum += vardelo::CountGC(std::string_view(strand).substr(std::size_t(start), std::size_t(len)));
      ++done;
    }
  }
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 6) {
    std::fprintf(stderr, "usage: %s FILE UPPER_CANDIDATES LOWER_CANDIDATES [SHORTEST LONGEST]\n", argv[0]);
    return 2;
  }
  const int shortest = argc == 6 ? std::atoi(argv[4]) : 18;
  const int longest = argc == 6 ? std::atoi(argv[5]) : 22;
  try {
    vardelo::TPrimerMolInfo doc;
    doc.OpenFromFile(argv[1]);
    const double upper =
        Scan(doc.Sequence(), false, std::atoll(argv[2]), shortest, longest, doc.NaConc(), doc.DNAConc());
    const double lower =
        Scan(doc.Complement(), true, std::atoll(argv[3]), shortest, longest, doc.NaConc(), doc.DNAConc());
    std::printf("%.6g\n", upper + lower);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
