#include "panel/setediting.h"

#include "panel/primername.h"

namespace vardelo {

TSetPair MakeSetPair(const std::string& name, const TPlacedPrimer& upper, const TPlacedPrimer& lower,
                     const std::string& target) {
  TSetPair pair;
  pair.name = name;
  pair.target = target;
  pair.primers.push_back({name + "_LEFT", upper.sequence, TPrimerSide::Upper, false, upper.site});
  pair.primers.push_back({name + "_RIGHT", lower.sequence, TPrimerSide::Lower, false, lower.site});
  if (upper.site && lower.site && upper.site->chrom == lower.site->chrom &&
      upper.site->start < lower.site->end)
    pair.amplicon = TRecordSpan{upper.site->chrom, upper.site->start, lower.site->end};
  return pair;
}

std::string RecordStem(std::string record) {
  while (!record.empty() && record.back() == '|') record.pop_back();
  record.erase(0, record.find_last_of('|') + 1);
  return record;
}

std::string FreePairName(const TPrimerSet& set, const std::string& stem) {
  if (set.FindPair(stem) < 0) return stem;
  for (int n = 2;; ++n) {
    std::string name = stem + "_" + std::to_string(n);
    if (set.FindPair(name) < 0) return name;
  }
}

std::string PairNameProblem(const TPrimerSet& set, int index, const std::string& name) {
  if (name.empty()) return "a pair needs a name";
  if (name.find_first_of(" \t\r\n") != std::string::npos) return "a pair name has no spaces or tabs";
  const int other = set.FindPair(name);
  if (other >= 0 && other != index) return "another pair is called " + name;
  return {};
}

bool RenameSetPair(TPrimerSet& set, int index, const std::string& name) {
  if (index < 0 || std::size_t(index) >= set.pairs.size() || !PairNameProblem(set, index, name).empty())
    return false;
  TSetPair& pair = set.pairs[std::size_t(index)];
  for (TSetPrimer& primer : pair.primers) {
    const std::optional<TPrimerName> parsed = ParsePrimerName(primer.name);
    const std::size_t prefix = parsed ? parsed->pair.size() : pair.name.size();
    primer.name = name + primer.name.substr(std::min(prefix, primer.name.size()));
  }
  pair.name = name;
  return true;
}

}  // namespace vardelo
