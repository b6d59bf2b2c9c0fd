#include "panel/panelplan.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace vardelo {

namespace {

bool IsConflict(const TDimerCell& cell, const TDimerThresholds& thresholds) {
  return cell.extensible <= thresholds.extensible || cell.any <= thresholds.any;
}

std::uint16_t LevelOf(float dG) {
  return static_cast<std::uint16_t>(std::clamp(std::lround(-double(dG) * 10.0), 0L, 65535L));
}

int BandOf(float dG) {
  int band = 0;
  while (band < int(kDeltaGBands.size()) && dG > kDeltaGBands[std::size_t(band)]) ++band;
  return band;
}

bool Worse(const TCellRef& a, const TCellRef& b, bool extensible) {
  const float x = extensible ? a.cell.extensible : a.cell.any;
  const float y = extensible ? b.cell.extensible : b.cell.any;
  return std::tie(x, a.primerA, a.primerB) < std::tie(y, b.primerA, b.primerB);
}

}  // namespace

TPanelPrimers ListPrimers(const TPrimerSet& set) {
  TPanelPrimers primers;
  for (std::size_t p = 0; p < set.pairs.size(); ++p) {
    for (const TSetPrimer& primer : set.pairs[p].primers) {
      primers.names.push_back(primer.name);
      primers.sequences.push_back(primer.sequence);
      primers.pairOf.push_back(int(p));
    }
  }
  return primers;
}

TPoolProblem BuildPoolProblem(const TPrimerSet& set, const TPanelPrimers& primers,
                              const TCrossDimerMatrix& matrix, const std::vector<THardConflict>& hard,
                              const TDimerThresholds& thresholds, bool dimersApart) {
  TPoolProblem problem;
  const int n = int(set.pairs.size());
  problem.pairCount = n;
  problem.apart.resize(std::size_t(n));
  problem.level.assign(std::size_t(n) * std::size_t(n), 0);
  for (const TSetPair& pair : set.pairs) problem.names.push_back(pair.name);
  std::vector<char> apart(std::size_t(n) * std::size_t(n), 0);
  const auto index = [n](int a, int b) { return std::size_t(a) * std::size_t(n) + std::size_t(b); };
  for (const THardConflict& conflict : hard) apart[index(conflict.pairA, conflict.pairB)] = 1;
  for (int i = 0; i < matrix.Size(); ++i) {
    for (int j = i + 1; j < matrix.Size(); ++j) {
      const int a = primers.pairOf[std::size_t(i)];
      const int b = primers.pairOf[std::size_t(j)];
      if (a == b) continue;
      const TDimerCell& cell = matrix.Cell(i, j);
      std::uint16_t& level = problem.level[index(a, b)];
      level = std::max(level, LevelOf(cell.extensible));
      problem.level[index(b, a)] = level;
      if (dimersApart && IsConflict(cell, thresholds)) apart[index(std::min(a, b), std::max(a, b))] = 1;
    }
  }
  for (int a = 0; a < n; ++a) {
    for (int b = a + 1; b < n; ++b) {
      if (apart[index(a, b)] == 0) continue;
      problem.apart[std::size_t(a)].push_back(b);
      problem.apart[std::size_t(b)].push_back(a);
    }
  }
  return problem;
}

TPoolResult AssignSetPools(TPrimerSet& set, const TPanelPrimers& primers, const TCrossDimerMatrix& matrix,
                           const std::vector<THardConflict>& hard, const TDimerThresholds& thresholds,
                           const TPoolOptions& options) {
  TPoolResult result =
      AssignPools(BuildPoolProblem(set, primers, matrix, hard, thresholds, options.pools == 0), options);
  if (!result.error.empty()) return result;
  for (std::size_t k = 0; k < set.pairs.size(); ++k) set.pairs[k].pool = result.pool[k];
  set.NumberPools(result.poolCount);
  return result;
}

TPanelSummary SummarisePools(const TPrimerSet& set, const TPanelPrimers& primers,
                             const TCrossDimerMatrix& matrix, const std::vector<THardConflict>& hard,
                             const TDimerThresholds& thresholds) {
  TPanelSummary summary;
  int highest = 0;
  for (const TSetPair& pair : set.pairs) highest = std::max(highest, pair.pool);
  summary.pools.resize(std::size_t(highest));
  for (int p = 1; p <= highest; ++p) summary.pools[std::size_t(p - 1)].pool = p;
  for (std::size_t k = 0; k < set.pairs.size(); ++k) {
    if (set.pairs[k].pool > 0) summary.pools[std::size_t(set.pairs[k].pool - 1)].pairs.push_back(int(k));
  }
  std::vector<bool> seen(summary.pools.size(), false);
  const auto poolOf = [&](int primer) {
    return set.pairs[std::size_t(primers.pairOf[std::size_t(primer)])].pool;
  };
  for (int i = 0; i < matrix.Size(); ++i) {
    for (int j = i; j < matrix.Size(); ++j) {
      const int pool = poolOf(i);
      if (pool == 0 || poolOf(j) != pool) continue;
      const TCellRef ref{i, j, matrix.Cell(i, j)};
      TPoolSummary& summaryOfPool = summary.pools[std::size_t(pool - 1)];
      if (!seen[std::size_t(pool - 1)] || Worse(ref, summaryOfPool.worstExtensible, true))
        summaryOfPool.worstExtensible = ref;
      if (!seen[std::size_t(pool - 1)] || Worse(ref, summaryOfPool.worstAny, false))
        summaryOfPool.worstAny = ref;
      seen[std::size_t(pool - 1)] = true;
      ++summary.extensibleBands[std::size_t(BandOf(ref.cell.extensible))];
      ++summary.anyBands[std::size_t(BandOf(ref.cell.any))];
      if (IsConflict(ref.cell, thresholds)) summary.conflicts.push_back(ref);
    }
  }
  std::sort(summary.conflicts.begin(), summary.conflicts.end(), [](const TCellRef& a, const TCellRef& b) {
    return std::tie(a.cell.extensible, a.cell.any, a.primerA, a.primerB) <
           std::tie(b.cell.extensible, b.cell.any, b.primerA, b.primerB);
  });
  for (const THardConflict& conflict : hard) {
    const int pool = set.pairs[std::size_t(conflict.pairA)].pool;
    if (pool != 0 && pool == set.pairs[std::size_t(conflict.pairB)].pool)
      summary.hardTogether.push_back(conflict);
  }
  return summary;
}

}  // namespace vardelo
