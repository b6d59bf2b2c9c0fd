#include "insilico/sitealignment.h"

#include <algorithm>

#include "core/nucleotides.h"

namespace vardelo {

namespace {

char LowerCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsBase(char c) { return c == 'A' || c == 'C' || c == 'G' || c == 'T'; }

}  // namespace

TSiteAlignment AlignSite(std::string_view primer53, const TBindingSite& site) {
  if (primer53.size() != site.Bases.size()) return {};
  TSiteAlignment alignment{std::string(primer53), std::string(primer53.size(), '|'), site.Bases};
  std::string& genome = alignment.Genome;
  if (site.Minus) {
    std::reverse(genome.begin(), genome.end());
    for (char& c : genome)
      if (IsBase(c)) c = ComplementBase(c);
  }
  for (std::size_t i = 0; i < genome.size(); ++i) {
    if (IsBase(genome[i]) && genome[i] == primer53[i]) continue;
    alignment.Marks[i] = 'x';
    genome[i] = LowerCase(genome[i]);
  }
  return alignment;
}

}  // namespace vardelo
