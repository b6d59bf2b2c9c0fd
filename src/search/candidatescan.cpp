// A primer phase's walk over its candidates, and the verdicts the advice keeps and replays.
#include <algorithm>

#include "core/nucleotides.h"
#include "search/candidateverdicts.h"
#include "search/primerwizard.h"

namespace vardelo {

using namespace wizard;

namespace {

constexpr bool IsPlainBase(char c) {
  switch (c) {
    case 'A':
    case 'C':
    case 'G':
    case 'T':
    case 'a':
    case 'c':
    case 'g':
    case 't':
      return true;
    default:
      return false;
  }
}

}  // namespace

// Start positions are 1-based; a slot is a candidate's index in scan order from the phase's first
// start, every length of a start in turn.
class TPrimerWizard::TCandidateScan final {
 public:
  TCandidateScan(TPrimerWizard& wizard, TSearchPhase phase)
      : m_wizard(wizard),
        m_phase(phase),
        m_upper(phase == TSearchPhase::Upper),
        m_c(wizard.m_counters[static_cast<int>(phase)]),
        m_list(m_upper ? wizard.m_upper : wizard.m_lower),
        m_strand(wizard.m_strands[m_upper ? 0 : 1].strand),
        m_reversed(wizard.m_strands[m_upper ? 0 : 1].reversed),
        m_length(static_cast<std::int64_t>(m_strand.size())),
        m_lmin(wizard.m_params.PrimerLowestLength),
        m_lengths(std::max<std::int64_t>(wizard.m_params.PrimerHighestLength - m_lmin + 1, 0)),
        m_limit(wizard.m_input.PrimerCountLimit),
        m_first(m_upper ? wizard.m_regions.UpperFirst : wizard.m_regions.LowerFirst),
        m_last(m_upper ? wizard.m_regions.UpperLast : wizard.m_regions.LowerLast) {
    const int which = m_upper ? 0 : 1;
    if (wizard.m_keepVerdicts) {
      m_keep = &wizard.m_verdicts[which];
      m_keep->clear();
      // Address space only: the pages are touched as the scan fills them, never copied.
      const auto most = std::size_t(std::max<std::int64_t>(m_last - m_first + 1, 0) * m_lengths);
      m_keep->reserve(std::min(most, wizard.m_maxVerdicts / 2));
      wizard.m_verdictsFirst[which] = m_first;
    }
    if (wizard.m_replayed) {
      m_replay = &wizard.m_replayed->m_verdicts[which];
      m_replayFirst = wizard.m_replayed->m_verdictsFirst[which];
    }
  }

  // False when the search halted.
  bool Run() {
    // On the same strands a kept verdict stands for its candidate: only those in doubt are visited.
    if (m_replay && !m_keep && m_wizard.m_examinedVerdicts == kAccepted && m_lengths > 0) {
      const std::int64_t keptEnd = m_replayFirst + static_cast<std::int64_t>(m_replay->size()) / m_lengths;
      Walk(m_first, std::min(m_last, m_replayFirst - 1));
      Skim(std::max(m_first, m_replayFirst), std::min(m_last, keptEnd - 1));
      Walk(std::max(m_first, keptEnd), m_last);
    } else {
      Walk(m_first, m_last);
    }
    return !m_halted;
  }

 private:
  bool Ended() const { return m_halted || m_c.Accepted >= m_limit; }

  // Every candidate starting in [from, to].
  void Walk(std::int64_t from, std::int64_t to) {
    const std::int64_t lmax = m_lmin + m_lengths - 1;
    const std::uint8_t examined = m_wizard.m_examinedVerdicts;
    const std::uint8_t relaxed = m_wizard.m_relaxedVerdict;
    for (std::int64_t s = from; s <= to && !Ended(); ++s) {
      if (m_keep) KeepRoomFor(s);
      if (s % 10 == 0) m_wizard.ShowStep(m_phase, m_c.Accepted);
      for (std::int64_t len = m_lmin; len <= lmax; ++len) {
        if (m_wizard.Halted()) {
          m_halted = true;
          return;
        }
        // A candidate never includes the sequence's last base.
        if (s < 1 || s + len > m_length) continue;
        const std::int64_t start = s - 1;
        if (m_plainEnd < start) {
          m_plainEnd = start;
          while (m_plainEnd < m_length && IsPlainBase(m_strand[std::size_t(m_plainEnd)])) ++m_plainEnd;
        }
        if (start + len > m_plainEnd) continue;
        ++m_c.TotalActual;
        std::uint8_t* verdict =
            m_keep ? &(*m_keep)[std::size_t((s - m_first) * m_lengths + (len - m_lmin))] : nullptr;
        const auto replaySlot = std::size_t((s - m_replayFirst) * m_lengths + (len - m_lmin));
        if (m_replay && s >= m_replayFirst && replaySlot < m_replay->size()) {
          const std::uint8_t rejected = (*m_replay)[replaySlot];
          if (rejected < examined && rejected != relaxed) {
            ++(m_c.*kSearchCriteria[rejected].Counter);
            if (verdict) *verdict = rejected;
            continue;
          }
        }
        if (Examine(start, len, verdict)) break;
      }
    }
  }

  // The candidates starting in [from, to], all with kept verdicts: those the relaxed filter or none
  // rejected are examined; the others are counted by their verdicts. No progress steps.
  void Skim(std::int64_t from, std::int64_t to) {
    if (from > to || Ended()) return;
    const std::uint8_t* kept = m_replay->data();
    const std::uint8_t relaxed = m_wizard.m_relaxedVerdict;
    std::int64_t passedOver[kUnseen + 1] = {};
    const auto end = std::size_t((to - m_replayFirst + 1) * m_lengths);
    for (auto slot = std::size_t((from - m_replayFirst) * m_lengths); slot < end; ++slot) {
      const std::uint8_t verdict = kept[slot];
      if (verdict != relaxed && verdict != kAccepted) {
        ++passedOver[verdict];
        continue;
      }
      if (m_wizard.Halted()) {
        m_halted = true;
        return;
      }
      ++m_c.TotalActual;
      const auto s = m_replayFirst + static_cast<std::int64_t>(slot) / m_lengths;
      if (Examine(s - 1, m_lmin + static_cast<std::int64_t>(slot) % m_lengths, nullptr)) break;
    }
    // kUnseen: a candidate over a letter other than a base, not counted.
    for (TVerdict v = 0; v < kPrimerVerdicts; ++v) {
      m_c.*kSearchCriteria[v].Counter += passedOver[v];
      m_c.TotalActual += passedOver[v];
    }
  }

  void KeepRoomFor(std::int64_t s) {
    const auto size = std::size_t((s - m_first + 1) * m_lengths);
    if (size > m_wizard.m_maxVerdicts / 2) {
      m_keep->clear();
      m_keep->shrink_to_fit();
      m_keep = nullptr;
      m_wizard.m_verdictsDropped[m_upper ? 0 : 1] = true;
      return;
    }
    m_keep->resize(size, kUnseen);
  }

  // The plain candidate at 0-based `start`; true once the count limit is reached.
  bool Examine(std::int64_t start, std::int64_t len, std::uint8_t* verdict) {
    // P reads 5'->3', Q 3'->5'; an upper candidate is P as found, a lower one is Q as found.
    const std::string_view candidate = m_strand.substr(std::size_t(start), std::size_t(len));
    const std::string_view backwards =
        m_reversed.substr(std::size_t(m_length - start - len), std::size_t(len));
    const TCandidate site{m_upper, start, static_cast<int>(len), m_upper ? candidate : backwards,
                          m_upper ? backwards : candidate};
    float tm = 0;
    float gc = 0;
    const std::uint8_t judged = m_wizard.Judge(site, tm, gc);
    if (verdict) *verdict = judged;
    if (judged != kAccepted) {
      ++(m_c.*kSearchCriteria[judged].Counter);
      return false;
    }
    TPrimerRecord& record = m_list.emplace_back();
    record.sequence.assign(candidate);
    record.reversed.assign(backwards);
    record.position = static_cast<std::int32_t>(start + 1);
    record.length = static_cast<std::int32_t>(len);
    record.tm = tm;
    // The GC filter may be off; the record still carries the percentage.
    record.gc = Percent(CountGC(candidate), len);
    return ++m_c.Accepted >= m_limit;
  }

  TPrimerWizard& m_wizard;
  TSearchPhase m_phase;
  bool m_upper;
  TSearchCounters& m_c;
  std::vector<TPrimerRecord>& m_list;
  std::string_view m_strand;
  std::string_view m_reversed;
  std::int64_t m_length;
  std::int64_t m_lmin;
  std::int64_t m_lengths;
  std::int64_t m_limit;
  std::int64_t m_first;
  std::int64_t m_last;
  std::vector<std::uint8_t>* m_keep = nullptr;
  const std::vector<std::uint8_t>* m_replay = nullptr;
  std::int64_t m_replayFirst = 0;
  // 0-based index of the first letter other than a base at or after the current start.
  std::int64_t m_plainEnd = -1;
  bool m_halted = false;
};

void TPrimerWizard::KeepVerdicts(std::size_t maxBytes) {
  m_keepVerdicts = true;
  m_maxVerdicts = maxBytes;
}

void TPrimerWizard::ReplayVerdicts(const TPrimerWizard& kept, TCriterion relaxed) {
  m_replayed = &kept;
  // A pair criterion is no candidate's verdict: every candidate rejected there is rejected again.
  m_relaxedVerdict = VerdictOf(relaxed) < kPrimerVerdicts ? VerdictOf(relaxed) : kAccepted;
  m_examinedVerdicts = kAccepted;
}

void TPrimerWizard::ReplayVerdictsOnRemasked(const TPrimerWizard& kept) {
  m_replayed = &kept;
  m_relaxedVerdict = kAccepted;
  m_examinedVerdicts = kFirstUniqueness;
}

void TPrimerWizard::PreparePhaseStrand(TPhaseStrand& scratch, std::string_view strand, bool upper) {
  scratch.strand = strand;
  const TPhaseStrand* same = nullptr;
  if (m_replayed && m_examinedVerdicts == kAccepted) same = &m_replayed->m_strands[upper ? 0 : 1];
  if (same && same->gcPrefix && same->strand.data() == strand.data() &&
      same->strand.size() == strand.size()) {
    scratch.reversed = same->reversed;
    scratch.gcPrefix = same->gcPrefix;
    return;
  }
  scratch.ownReversed.assign(strand.rbegin(), strand.rend());
  scratch.reversed = scratch.ownReversed;
  std::vector<std::uint8_t>& gcPrefix = scratch.ownGCPrefix;
  gcPrefix.resize(strand.size() + 1);
  gcPrefix[0] = 0;
  for (std::size_t i = 0; i < strand.size(); ++i) {
    const char b = strand[i];
    gcPrefix[i + 1] =
        static_cast<std::uint8_t>(gcPrefix[i] + ((b == 'G' || b == 'C' || b == 'g' || b == 'c') ? 1 : 0));
  }
  scratch.gcPrefix = gcPrefix.data();
}

void TPrimerWizard::SearchPrimers(TSearchPhase phase) {
  if (Halted()) return;
  const bool upper = phase == TSearchPhase::Upper;
  TSearchCounters& c = m_counters[static_cast<int>(phase)];
  c = {};
  (upper ? m_upper : m_lower).clear();
  if (m_input.FixedKind == (upper ? TFixedPrimerKind::Upper : TFixedPrimerKind::Lower)) {
    DefineFixedPrimer(phase);
    return;
  }

  const std::int64_t first = upper ? m_regions.UpperFirst : m_regions.LowerFirst;
  const std::int64_t last = upper ? m_regions.UpperLast : m_regions.LowerLast;
  const std::int64_t lmax = m_params.PrimerHighestLength;
  const std::int64_t range = std::max<std::int64_t>(last - first + 1, 0);
  c.TotalTheoretical = range * std::max<std::int64_t>(lmax - m_params.PrimerLowestLength + 1, 0);
  ShowHeading(phase, static_cast<std::int32_t>(std::min<std::int64_t>(range, INT32_MAX)),
              upper ? "=> Searching for Upper primers..." : "=> Searching for Lower primers...");

  const std::string_view strand = upper ? m_working->Sequence : m_working->Complement;
  // Per phase, before the loop: the reversed strand, whose pieces are the candidates read the other
  // way, running G+C counts, and the nearest-neighbour sums.
  TPhaseStrand& scratch = m_strands[upper ? 0 : 1];
  PreparePhaseStrand(scratch, strand, upper);
  if (TTmCache::Covers(m_input.TmMethod)) {
    scratch.tmCache.Reset(strand, !upper, static_cast<int>(std::max<std::int64_t>(lmax, 1)), m_input.TmMethod,
                          m_input.TmConditions());
  }
  if (!TCandidateScan(*this, phase).Run()) return;
  ShowPhaseEnd(phase, c.Accepted);
  WriteLog(phase, false);
}

}  // namespace vardelo
