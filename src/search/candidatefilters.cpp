#include "search/candidatefilters.h"

#include <algorithm>
#include <string_view>

#include "core/dimers.h"
#include "core/nucleotides.h"
#include "core/quickdimer.h"
#include "core/thermodynamics.h"
#include "search/strandindexes.h"

namespace vardelo {

namespace {

// The last n characters, all of them when shorter.
std::string_view LastBases(std::string_view text, std::int64_t n) {
  return n < static_cast<std::int64_t>(text.size()) ? text.substr(text.size() - std::max<std::int64_t>(n, 0))
                                                    : text;
}

std::string_view FirstBases(std::string_view text, std::int64_t n) {
  return n < static_cast<std::int64_t>(text.size()) ? text.substr(0, std::max<std::int64_t>(n, 0)) : text;
}

}  // namespace

TCandidateFilters::TCandidateFilters(const TSearchSnapshot& params, TTmMethod tmMethod,
                                     const TTmConditions& tmConditions, const TStrandView& strand, bool upper,
                                     const TStrandIndexes& indexes)
    : m_params(params),
      m_tmMethod(tmMethod),
      m_tmConditions(tmConditions),
      m_strand(strand),
      m_upper(upper),
      m_indexes(indexes),
      m_gcFromStart(std::size_t(std::max(params.PrimerHighestLength, 1)) + 1, 0) {
  // The nearest-neighbour sums along the strand, for every candidate length.
  if (TTmCache::Covers(tmMethod)) {
    m_tmCache.Reset(strand.Strand, !upper, std::max(params.PrimerHighestLength, 1), tmMethod, tmConditions);
  }
}

const std::int32_t* TCandidateFilters::GCFromStart(std::int64_t start) {
  if (m_gcStart != start) {
    const std::string_view strand = m_strand.Strand;
    const auto width =
        std::min<std::int64_t>(std::int64_t(m_gcFromStart.size()) - 1, std::int64_t(strand.size()) - start);
    std::int32_t count = 0;
    for (std::int64_t m = 0; m < width; ++m) {
      const char b = strand[std::size_t(start + m)];
      count += (b == 'G' || b == 'C' || b == 'g' || b == 'c') ? 1 : 0;
      m_gcFromStart[std::size_t(m + 1)] = count;
    }
    m_gcStart = start;
  }
  return m_gcFromStart.data();
}

TVerdict TCandidateFilters::Judge(const TCandidate& candidate, float& tm, float& gc) {
  const TSearchSnapshot& params = m_params;
  const std::string_view p = candidate.p;
  const std::string_view q = candidate.q;
  const std::int64_t position = candidate.start + 1;
  const char last = p.back();
  if (params.PrimerShouldEndGC && (last == 'T' || last == 'A')) return VerdictOf(TCriterion::LastBaseNotGC);
  if (params.PrimerShouldEndAT && (last == 'G' || last == 'C')) return VerdictOf(TCriterion::LastBaseNotAT);
  tm = TTmCache::Covers(m_tmMethod) ? m_tmCache.Tm(candidate.start, candidate.length)
                                    : PrimerTmBy(m_tmMethod, p, m_tmConditions);
  if (params.CBMeltingTempChecked &&
      !(static_cast<float>(params.PrimerLowestTm) <= tm && tm <= static_cast<float>(params.PrimerHighestTm)))
    return VerdictOf(TCriterion::TmNotInRange);
  if (params.CB3tailGCChecked) {
    // The last bases of P are the candidate's last ones for an upper primer, its first for a lower.
    const std::int64_t t = std::min<std::int64_t>(params.PrimerTailLength, candidate.length);
    const std::int32_t* gcFromStart = GCFromStart(candidate.start);
    const std::int32_t tailCount =
        m_upper ? gcFromStart[candidate.length] - gcFromStart[candidate.length - t] : gcFromStart[t];
    const float tailGC = Percent(tailCount, params.PrimerTailLength);
    if (!(static_cast<float>(params.PrimerLowestTailGC) <= tailGC &&
          tailGC <= static_cast<float>(params.PrimerHigestTailGC)))
      return VerdictOf(TCriterion::TailGCNotInRange);
  }
  gc = Percent(GCFromStart(candidate.start)[candidate.length], candidate.length);
  if (params.CBGCPercentChecked &&
      !(static_cast<float>(params.PrimerLowestGC) <= gc && gc <= static_cast<float>(params.PrimerHighestGC)))
    return VerdictOf(TCriterion::GCNotInRange);
  // Q is P read backwards: both self-dimer filters scan the same primer, packed once.
  std::optional<TDimerStrand> packed;
  const auto selfDimerBelow = [&](std::int64_t tail, float limit) {
    if (p.size() > 64) return !(QuickDimerDeltaG(LastBases(p, tail), q, limit) >= limit);
    if (!packed) packed = PackDimerStrand(p);
    return QuickSelfDimerBelow(*packed, static_cast<int>(std::clamp<std::int64_t>(tail, 0, 64)), limit);
  };
  if (params.CBLowestAcceptedTaildGChecked) {
    const float limit = params.PrimerLowestAnnealingTaildG;
    if (selfDimerBelow(params.PrimerTaildGLength, limit)) return VerdictOf(TCriterion::TailAnnealing);
  }
  if (params.CBLowestAccepteddGChecked) {
    const float limit = params.PrimerLowestAnnealingdG;
    if (selfDimerBelow(std::int64_t(p.size()), limit)) return VerdictOf(TCriterion::Annealing);
  }
  if (params.CBUniqPrimer && m_indexes.HasAdditionalSitesInPlace(p, q, m_upper, position, &m_repeat))
    return VerdictOf(TCriterion::AdditionalSites);
  if (params.CBUniqTail) {
    const std::string_view tail = LastBases(p, params.UniqTailLength);
    // The 3' tail lies at the right end of an upper primer and at the left end of a lower one.
    const std::int64_t tailPosition =
        m_upper ? position + std::int64_t(p.size()) - std::int64_t(tail.size()) : position;
    if (m_indexes.HasAdditionalSitesInPlace(tail, FirstBases(q, params.UniqTailLength), m_upper,
                                            tailPosition))
      return VerdictOf(TCriterion::AdditionalTailSites);
  }
  return kAccepted;
}

}  // namespace vardelo
