#include "search/candidatescan.h"

#include <algorithm>

#include "core/nucleotides.h"

namespace vardelo {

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

TCandidateScan::TCandidateScan(bool upper, const TStrandView& strand, const TRange& range,
                               TCandidateFilters& filters, const TVerdictReplay* replay,
                               TKeptVerdicts::TPhase* keep, std::size_t maxKeptBytes,
                               const std::atomic<bool>& stop, const std::atomic<bool>& abandon)
    : m_upper(upper),
      m_strand(strand),
      m_range(range),
      m_length(static_cast<std::int64_t>(strand.Strand.size())),
      m_lengths(std::max<std::int64_t>(range.HighestLength - range.LowestLength + 1, 0)),
      m_filters(filters),
      m_replay(replay),
      m_keepPhase(keep),
      m_maxKeptBytes(maxKeptBytes),
      m_stop(stop),
      m_abandon(abandon) {
  if (keep) {
    m_keep = &keep->Verdicts;
    m_keep->clear();
    // Address space only: the pages are touched as the scan fills them, never copied.
    const auto most = std::size_t(std::max<std::int64_t>(range.Last - range.First + 1, 0) * m_lengths);
    m_keep->reserve(std::min(most, maxKeptBytes / 2));
    keep->First = range.First;
  }
  if (replay && replay->Kept) {
    const TKeptVerdicts::TPhase& kept = replay->Kept->Phases[upper ? 0 : 1];
    m_replayed = &kept.Verdicts;
    m_replayFirst = kept.First;
  }
}

bool TCandidateScan::Run(TSearchCounters& counters, std::vector<TPrimerRecord>& accepted,
                         const TProgressStep& step) {
  m_c = &counters;
  m_list = &accepted;
  m_step = &step;
  const std::int64_t first = m_range.First;
  const std::int64_t last = m_range.Last;
  // On the same strands a kept verdict stands for its candidate: only those in doubt are visited.
  if (m_replayed && !m_keep && m_replay->SameStrands() && m_lengths > 0) {
    const std::int64_t keptEnd = m_replayFirst + static_cast<std::int64_t>(m_replayed->size()) / m_lengths;
    Walk(first, std::min(last, m_replayFirst - 1));
    Skim(std::max(first, m_replayFirst), std::min(last, keptEnd - 1));
    Walk(std::max(first, keptEnd), last);
  } else {
    Walk(first, last);
  }
  return !m_halted;
}

// Every candidate starting in [from, to].
void TCandidateScan::Walk(std::int64_t from, std::int64_t to) {
  const std::int64_t lmin = m_range.LowestLength;
  const std::int64_t lmax = lmin + m_lengths - 1;
  const TVerdict examined = m_replay ? m_replay->ExaminedFrom : kAccepted;
  const TVerdict relaxed = m_replay ? m_replay->Relaxed : kAccepted;
  for (std::int64_t s = from; s <= to && !Ended(); ++s) {
    if (m_keep) KeepRoomFor(s);
    if (s % 10 == 0) (*m_step)(m_c->Accepted);
    for (std::int64_t len = lmin; len <= lmax; ++len) {
      if (Halted()) {
        m_halted = true;
        return;
      }
      // A candidate never includes the sequence's last base.
      if (s < 1 || s + len > m_length) continue;
      const std::int64_t start = s - 1;
      if (m_plainEnd < start) {
        m_plainEnd = start;
        while (m_plainEnd < m_length && IsPlainBase(m_strand.Strand[std::size_t(m_plainEnd)])) ++m_plainEnd;
      }
      if (start + len > m_plainEnd) continue;
      ++m_c->TotalActual;
      TVerdict* verdict =
          m_keep ? &(*m_keep)[std::size_t((s - m_range.First) * m_lengths + (len - lmin))] : nullptr;
      const auto replaySlot = std::size_t((s - m_replayFirst) * m_lengths + (len - lmin));
      if (m_replayed && s >= m_replayFirst && replaySlot < m_replayed->size()) {
        const TVerdict rejected = (*m_replayed)[replaySlot];
        if (rejected < examined && rejected != relaxed) {
          ++(m_c->*kSearchCriteria[rejected].Counter);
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
void TCandidateScan::Skim(std::int64_t from, std::int64_t to) {
  if (from > to || Ended()) return;
  const TVerdict* kept = m_replayed->data();
  const TVerdict relaxed = m_replay->Relaxed;
  std::int64_t passedOver[kUnseen + 1] = {};
  const auto end = std::size_t((to - m_replayFirst + 1) * m_lengths);
  for (auto slot = std::size_t((from - m_replayFirst) * m_lengths); slot < end; ++slot) {
    const TVerdict verdict = kept[slot];
    if (verdict != relaxed && verdict != kAccepted) {
      ++passedOver[verdict];
      continue;
    }
    if (Halted()) {
      m_halted = true;
      return;
    }
    ++m_c->TotalActual;
    const auto s = m_replayFirst + static_cast<std::int64_t>(slot) / m_lengths;
    if (Examine(s - 1, m_range.LowestLength + static_cast<std::int64_t>(slot) % m_lengths, nullptr)) break;
  }
  // kUnseen: a candidate over a letter other than a base, not counted.
  for (TVerdict v = 0; v < kPrimerVerdicts; ++v) {
    m_c->*kSearchCriteria[v].Counter += passedOver[v];
    m_c->TotalActual += passedOver[v];
  }
}

void TCandidateScan::KeepRoomFor(std::int64_t s) {
  const auto size = std::size_t((s - m_range.First + 1) * m_lengths);
  if (size > m_maxKeptBytes / 2) {
    m_keep->clear();
    m_keep->shrink_to_fit();
    m_keep = nullptr;
    m_keepPhase->Dropped = true;
    return;
  }
  m_keep->resize(size, kUnseen);
}

// The candidate at 0-based `start` of `len` letters read backwards. Every length of a start reads the
// same letters, reversed once per start.
std::string_view TCandidateScan::Backwards(std::int64_t start, std::int64_t len) {
  if (m_backwardsStart != start) {
    const std::int64_t width = std::min<std::int64_t>(m_range.LowestLength + m_lengths - 1, m_length - start);
    m_backwards.assign(m_strand.Strand.substr(std::size_t(start), std::size_t(width)));
    std::reverse(m_backwards.begin(), m_backwards.end());
    m_backwardsStart = start;
  }
  return std::string_view(m_backwards).substr(m_backwards.size() - std::size_t(len), std::size_t(len));
}

// The plain candidate at 0-based `start`; true once the count limit is reached.
bool TCandidateScan::Examine(std::int64_t start, std::int64_t len, TVerdict* verdict) {
  // P reads 5'->3', Q 3'->5'; an upper candidate is P as found, a lower one is Q as found.
  const std::string_view candidate = m_strand.Strand.substr(std::size_t(start), std::size_t(len));
  const std::string_view backwards = Backwards(start, len);
  const TCandidate site{start, static_cast<int>(len), m_upper ? candidate : backwards,
                        m_upper ? backwards : candidate};
  float tm = 0;
  float gc = 0;
  const TVerdict judged = m_filters.Judge(site, tm, gc);
  if (verdict) *verdict = judged;
  if (judged != kAccepted) {
    ++(m_c->*kSearchCriteria[judged].Counter);
    return false;
  }
  TPrimerRecord& record = m_list->emplace_back();
  record.sequence.assign(candidate);
  record.reversed.assign(backwards);
  record.position = static_cast<std::int32_t>(start + 1);
  record.length = static_cast<std::int32_t>(len);
  record.tm = tm;
  // The GC filter may be off; the record still carries the percentage.
  record.gc = Percent(CountGC(candidate), len);
  return ++m_c->Accepted >= m_range.CountLimit;
}

}  // namespace vardelo
