// The search's filters that every candidate primer must pass, in the order the search log counts them.
#include "search/primerwizard.h"

#include <algorithm>
#include <string_view>

#include "core/dimers.h"
#include "core/nucleotides.h"
#include "core/quickdimer.h"
#include "core/thermodynamics.h"
#include "search/candidateverdicts.h"

namespace vardelo {

using namespace wizard;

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

float TPrimerWizard::PrimerTm(std::string_view primer53) const {
  return PrimerTmBy(m_input.TmMethod, primer53, m_input.TmConditions());
}

std::uint8_t TPrimerWizard::Judge(const TCandidate& candidate, float& tm, float& gc) {
  const TSearchSnapshot& params = m_params;
  const std::string_view p = candidate.p;
  const std::string_view q = candidate.q;
  const TCandidateSite site{candidate.upper, candidate.start + 1};
  const char last = p.back();
  if (params.PrimerShouldEndGC && (last == 'T' || last == 'A')) return VerdictOf(TCriterion::LastBaseNotGC);
  if (params.PrimerShouldEndAT && (last == 'G' || last == 'C')) return VerdictOf(TCriterion::LastBaseNotAT);
  TPhaseStrand& strand = m_strands[candidate.upper ? 0 : 1];
  tm =
      TTmCache::Covers(m_input.TmMethod) ? strand.tmCache.Tm(candidate.start, candidate.length) : PrimerTm(p);
  if (params.CBMeltingTempChecked &&
      !(static_cast<float>(params.PrimerLowestTm) <= tm && tm <= static_cast<float>(params.PrimerHighestTm)))
    return VerdictOf(TCriterion::TmNotInRange);
  if (params.CB3tailGCChecked) {
    // The last bases of P are the candidate's last ones for an upper primer, its first for a lower.
    const std::int64_t t = std::min<std::int64_t>(params.PrimerTailLength, candidate.length);
    const std::int64_t from = candidate.upper ? candidate.start + candidate.length - t : candidate.start;
    const float tailGC = Percent(GCBetween(strand, from, from + t), params.PrimerTailLength);
    if (!(static_cast<float>(params.PrimerLowestTailGC) <= tailGC &&
          tailGC <= static_cast<float>(params.PrimerHigestTailGC)))
      return VerdictOf(TCriterion::TailGCNotInRange);
  }
  gc = Percent(GCBetween(strand, candidate.start, candidate.start + candidate.length), candidate.length);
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
  if (params.CBUniqPrimer && HasAdditionalSites(p, q, site.upper, site.position))
    return VerdictOf(TCriterion::AdditionalSites);
  if (params.CBUniqTail) {
    const std::string_view tail = LastBases(p, params.UniqTailLength);
    // The 3' tail lies at the right end of an upper primer and at the left end of a lower one.
    const std::int64_t tailPosition =
        site.upper ? site.position + std::int64_t(p.size()) - std::int64_t(tail.size()) : site.position;
    if (HasAdditionalSites(tail, FirstBases(q, params.UniqTailLength), site.upper, tailPosition))
      return VerdictOf(TCriterion::AdditionalTailSites);
  }
  return kAccepted;
}

// P read 5'->3' is found in the sequence and Q read 3'->5' in the complement. The primer's own site is
// on its own strand (the sequence for an upper primer, the complement for a lower one); any other
// occurrence on either strand is a site where it can prime as well.
bool TPrimerWizard::HasAdditionalSites(std::string_view p, std::string_view q, bool upper,
                                       std::int64_t position) const {
  const std::string_view own = upper ? p : q;
  const std::string_view other = upper ? q : p;
  std::int64_t ownSite = 0;
  std::int64_t otherSite = 0;
  if ((upper ? m_sequenceKmers : m_complementKmers).Lookup(own, ownSite) &&
      (upper ? m_complementKmers : m_sequenceKmers).Lookup(other, otherSite)) {
    // -1: more than one site. A self-complementary primer also reads on the other strand at its own
    // place: that is no new site.
    return ownSite < 0 || otherSite < 0 || (otherSite > 0 && otherSite != position);
  }
  if (ProvedUnique(own, other, upper)) return false;
  if (!m_indexed) {  // no index for this pattern: scan (not reached by the candidates of a search)
    const TOccurrence ownFound = ScanOccurrence(upper ? m_working->Sequence : m_working->Complement, own);
    const TOccurrence otherFound = ScanOccurrence(upper ? m_working->Complement : m_working->Sequence, other);
    return ownFound.First != ownFound.Last ||
           (otherFound.First != 0 && (otherFound.First != otherFound.Last || otherFound.First != position));
  }
  const TOccurrenceIndex& ownStrand = upper ? m_sequenceIndex : m_complementIndex;
  const TOccurrenceIndex& otherStrand = upper ? m_complementIndex : m_sequenceIndex;
  if (ownStrand.OccursMoreThanOnce(own)) return true;
  const std::int64_t count = otherStrand.Count(other);
  return count >= 2 || (count == 1 && otherStrand.Find(other).First != position);
}

bool TPrimerWizard::ProvedUnique(std::string_view own, std::string_view other, bool upper) const {
  constexpr std::size_t kLongest = 128;
  if (own.size() > kLongest || other.size() > kLongest) return false;
  std::uint8_t counts[kLongest];
  const auto windows = [](std::string_view text, const TKmerPresence& screen, std::uint8_t* counts) {
    return screen.Windows(text, counts) ? text.size() - std::size_t(screen.K()) + 1 : 0;
  };
  const std::size_t ownWindows = windows(own, m_screens[upper ? 0 : 1], counts);
  if (std::find(counts, counts + ownWindows, 1) == counts + ownWindows) return false;
  const std::size_t otherWindows = windows(other, m_screens[upper ? 1 : 0], counts);
  return std::find(counts, counts + otherWindows, 0) != counts + otherWindows;
}

std::int64_t TPrimerWizard::GCBetween(const TPhaseStrand& strand, std::int64_t from, std::int64_t to) {
  // The counts wrap at 256; a difference over fewer letters is exact.
  if (to - from < 256) {
    return static_cast<std::uint8_t>(strand.gcPrefix[std::size_t(to)] - strand.gcPrefix[std::size_t(from)]);
  }
  return CountGC(strand.strand.substr(std::size_t(from), std::size_t(to - from)));
}

}  // namespace vardelo
