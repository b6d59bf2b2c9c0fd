#include <algorithm>
#include <map>
#include <set>

#include "panel/primername.h"
#include "panel/primertable.h"

namespace vardelo {

namespace {

bool IsPoolNumber(const std::string& pool) {
  // Three digits at most: a pool number is also the count of pools before it.
  return !pool.empty() && pool.size() <= 3 &&
         std::all_of(pool.begin(), pool.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         std::stoi(pool) > 0;
}

// Pools named by positive numbers keep them; otherwise pools are numbered in order of appearance.
std::map<std::string, int> NumberPools(const std::vector<TPrimerRow>& rows, TPrimerSet& set) {
  std::vector<std::string> names;
  for (const TPrimerRow& row : rows) {
    if (!row.pool.empty() && std::find(names.begin(), names.end(), row.pool) == names.end())
      names.push_back(row.pool);
  }
  std::map<std::string, int> numbers;
  if (std::all_of(names.begin(), names.end(), IsPoolNumber)) {
    int highest = 0;
    for (const std::string& name : names) highest = std::max(highest, numbers[name] = std::stoi(name));
    set.NumberPools(highest);
    for (const std::string& name : names) set.poolNames[std::size_t(numbers[name] - 1)] = name;
  } else {
    for (const std::string& name : names) numbers[name] = int(numbers.size()) + 1;
    set.poolNames = names;
  }
  return numbers;
}

void CheckPair(const TSetPair& pair, int line) {
  for (const TPrimerSide side : {TPrimerSide::Upper, TPrimerSide::Lower}) {
    if (std::none_of(pair.primers.begin(), pair.primers.end(),
                     [&](const TSetPrimer& p) { return p.side == side; }))
      throw TPrimerTableError(line, "pair " + pair.name + " has no " +
                                        (side == TPrimerSide::Upper ? "_LEFT" : "_RIGHT") + " primer");
  }
}

// The span from the first primer's start to the last primer's end, when every primer has a site on
// one record.
std::optional<TRecordSpan> AmpliconOf(const TSetPair& pair, int line) {
  std::optional<TRecordSpan> amplicon;
  for (const TSetPrimer& primer : pair.primers) {
    if (!primer.site) return std::nullopt;
    if (!amplicon) {
      amplicon = primer.site;
      continue;
    }
    if (primer.site->chrom != amplicon->chrom)
      throw TPrimerTableError(line, "the primers of pair " + pair.name + " lie on two records");
    amplicon->start = std::min(amplicon->start, primer.site->start);
    amplicon->end = std::max(amplicon->end, primer.site->end);
  }
  return amplicon;
}

}  // namespace

TPrimerSet PairPrimers(const std::vector<TPrimerRow>& rows) {
  TPrimerSet set;
  const std::map<std::string, int> pools = NumberPools(rows, set);
  std::map<std::string, std::size_t> pairIndex;
  std::map<std::size_t, int> firstLine;
  std::set<std::string> names;
  for (const TPrimerRow& row : rows) {
    if (!names.insert(row.name).second)
      throw TPrimerTableError(row.line, "a second primer named " + row.name);
    const std::optional<TPrimerName> parsed = ParsePrimerName(row.name);
    if (!parsed)
      throw TPrimerTableError(row.line, "the name " + row.name +
                                            " does not end in _LEFT or _RIGHT (or _F, _R), "
                                            "with an optional _alt suffix");
    const auto [found, added] = pairIndex.try_emplace(parsed->pair, set.pairs.size());
    if (added) {
      set.pairs.push_back(TSetPair{parsed->pair, {}, 0, std::nullopt, {}});
      firstLine[found->second] = row.line;
    }
    TSetPair& pair = set.pairs[found->second];
    pair.primers.push_back(TSetPrimer{row.name, row.sequence, parsed->side, parsed->alternative, row.site});
    // Alternatives follow their pair's pool; the pair's own primers must agree on it.
    const int pool = row.pool.empty() ? 0 : pools.at(row.pool);
    if (pool == 0 || parsed->alternative) continue;
    if (pair.pool != 0 && pair.pool != pool)
      throw TPrimerTableError(row.line, "the primers of pair " + pair.name + " name two pools");
    pair.pool = pool;
  }
  for (std::size_t i = 0; i < set.pairs.size(); ++i) {
    CheckPair(set.pairs[i], firstLine[i]);
    set.pairs[i].amplicon = AmpliconOf(set.pairs[i], firstLine[i]);
  }
  return set;
}

}  // namespace vardelo
