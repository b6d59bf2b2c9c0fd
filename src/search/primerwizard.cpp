#include "search/primerwizard.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>
#include <utility>

#include "core/nucleotides.h"
#include "search/candidateverdicts.h"
#include "search/pairfilters.h"
#include "search/primerpairlist.h"

namespace vardelo {

using namespace wizard;

TPrimerWizard::TPrimerWizard(TSearchInput input, TPrimerPairList& pairs, TSearchObserver* observer)
    : m_input(std::move(input)), m_params(m_input.Params), m_pairs(pairs), m_observer(observer) {
  // The working strands are upper case, whatever case the document shows: the last-base rule, the
  // Tm tables and the repeat masking all read upper-case letters.
  auto working = std::make_shared<TWorkingStrands>();
  working->Sequence = std::move(m_input.Sequence);
  working->Complement = std::move(m_input.Complement);
  for (std::string* strand : {&working->Sequence, &working->Complement}) {
    std::transform(strand->begin(), strand->end(), strand->begin(), AsciiUpper);
  }
  if (working->Complement.size() != working->Sequence.size()) {
    working->Complement = ComplementBases(working->Sequence);
  }
  if (m_params.CBMonoDiNuclRepeats) {
    MaskRepeats(working->Sequence, working->Complement, m_params.MonoDiNuclRepeatLength);
    m_masked = true;
  }
  m_working = std::move(working);
  m_customFixed = m_input.HasCustomFixed();
  if (m_customFixed) {
    m_params.CBMinPCRLengthChecked = false;
    m_params.CBMaxPCRLengthChecked = false;
    m_params.RBBothPrimersChecked = true;
  }
  // Values no parameter panel lets through, kept harmless for direct callers.
  m_params.PrimerLowestLength = std::max(m_params.PrimerLowestLength, 1);
  m_params.PrimerTailLength = std::max(m_params.PrimerTailLength, 1);
  m_input.PrimerCountLimit = std::max(m_input.PrimerCountLimit, 1);
  m_input.PrimerPairCountLimit = std::max(m_input.PrimerPairCountLimit, 1);
  m_threads = m_input.Threads > 0 ? m_input.Threads : static_cast<int>(std::thread::hardware_concurrency());
  m_threads = std::max(m_threads, 1);
  m_line.reserve(64);
}

std::vector<std::string> TPrimerWizard::CreationLines() const {
  std::string name = m_input.FileName;
  if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
  std::vector<std::string> lines{"", "Processing sequence:  " + name};
  if (m_masked) lines.emplace_back("=> Searching for repeats...");
  return lines;
}

void TPrimerWizard::Execute() {
  ComputeRegions();
  BuildIndexes();
  if (m_threads > 1) {
    SearchPrimersConcurrently();
  } else {
    SearchPrimers(TSearchPhase::Upper);
    SearchPrimers(TSearchPhase::Lower);
  }
  SearchPrimerPairs();
}

void TPrimerWizard::ComputeRegions() {
  const auto& p = m_params;
  const std::int32_t lmin = p.PrimerLowestLength;
  const std::int32_t pmin = p.PCRLowestLength;
  if (p.RBBothPrimersChecked) {
    m_regions.UpperFirst = p.PCRStart;
    m_regions.UpperLast = p.CBMinPCRLengthChecked ? p.PCRStop - pmin - lmin : p.PCRStop - lmin;
    m_regions.LowerFirst = p.CBMinPCRLengthChecked ? p.PCRStart + pmin : p.PCRStart;
    m_regions.LowerLast = p.PCRStop - lmin;
  } else {
    m_regions.UpperFirst = p.PCRUpperStart;
    m_regions.UpperLast = p.PCRUpperStop - lmin;
    m_regions.LowerFirst = p.PCRLowerStart;
    m_regions.LowerLast = p.PCRLowerStop - lmin;
  }
  if (m_input.FixedKind == TFixedPrimerKind::Upper) m_regions.UpperFirst = m_regions.UpperLast = 1;
  if (m_input.FixedKind == TFixedPrimerKind::Lower) m_regions.LowerFirst = m_regions.LowerLast = 1;
}

void TPrimerWizard::ShareStrands(const TPrimerWizard& kept) { m_working = kept.m_working; }

void TPrimerWizard::AdoptIndexes(const TPrimerWizard& built) {
  m_sequenceIndex = built.m_sequenceIndex;
  m_complementIndex = built.m_complementIndex;
  m_indexed = built.m_indexed;
  m_sequenceKmers = built.m_sequenceKmers;
  m_complementKmers = built.m_complementKmers;
  m_screens[0] = built.m_screens[0];
  m_screens[1] = built.m_screens[1];
  m_builtIndexes = built.m_builtIndexes;
  m_indexesAdopted = true;
}

void TPrimerWizard::BuildIndexes() {
  if (m_indexesAdopted) return;
  if (!m_params.CBUniqPrimer && !m_params.CBUniqTail) return;
  if (m_input.FixedKind != TFixedPrimerKind::None && m_regions.UpperLast < m_regions.UpperFirst &&
      m_regions.LowerLast < m_regions.LowerFirst) {
    return;
  }
  // When no primer is shorter than the tail, every tail has the same short length and a k-mer table
  // answers it; the suffix arrays serve the whole primers and any other tail.
  const int tail = m_params.UniqTailLength;
  // Beyond the direct table's k the sorted one costs eight bytes a base: only where no suffix array
  // is built anyway.
  const bool tailTable =
      m_params.CBUniqTail && tail >= 1 &&
      (tail <= TKmerTable::kLongestDirectK ||
       (tail <= TKmerTable::kLongestK && !m_params.CBUniqPrimer && tail <= m_params.PrimerLowestLength));
  // Each builder asks the stop flag between its own steps; none starts once it is set. A stopped
  // search runs no phase, so half-built indexes are never read.
  const TStopCheck stopped = [this] { return StopRequested(); };
  if (tailTable) {
    ForBothStrands([&](int which) {
      (which == 0 ? m_sequenceKmers : m_complementKmers) =
          TKmerTable(which == 0 ? m_working->Sequence : m_working->Complement, tail, stopped);
    });
    if (StopRequested()) return;
    m_builtIndexes += 2;
  }
  if (m_params.CBUniqPrimer || (m_params.CBUniqTail && !(tailTable && tail <= m_params.PrimerLowestLength))) {
    ForBothStrands([&](int which) {
      (which == 0 ? m_sequenceIndex : m_complementIndex) =
          TOccurrenceIndex(which == 0 ? m_working->Sequence : m_working->Complement, stopped);
    });
    if (StopRequested()) return;
    m_builtIndexes += 2;
    m_indexed = true;
  }
  // Screen k-mers twice as many as the strand's letters or more are mostly unique or absent.
  int screenK = 1;
  while (screenK < TKmerPresence::kLongestK &&
         (std::size_t{1} << (2 * screenK)) < 2 * std::max(m_working->Sequence.size(), std::size_t{1})) {
    ++screenK;
  }
  screenK = std::max(screenK, 8);
  if (m_params.CBUniqPrimer && m_params.PrimerLowestLength >= screenK) {
    ForBothStrands([&](int which) {
      m_screens[which] =
          TKmerPresence(which == 0 ? m_working->Sequence : m_working->Complement, screenK, stopped);
    });
    if (StopRequested()) return;
    m_builtIndexes += 2;
  }
}

void TPrimerWizard::DefineFixedPrimer(TSearchPhase phase) {
  const bool upper = phase == TSearchPhase::Upper;
  TSearchCounters& c = m_counters[static_cast<int>(phase)];
  c.TotalTheoretical = 1;
  c.TotalActual = 1;
  c.Accepted = 1;
  ShowHeading(phase, 1, upper ? "=> Defining Fixed Upper primer..." : "=> Defining Fixed Lower primer...");
  TPrimerRecord record = m_input.Fixed;
  record.fixed = true;
  record.reversed = Reverse(record.sequence);
  record.tm = PrimerTm(upper ? record.sequence : record.reversed);
  record.gc = Percent(CountGC(record.sequence), record.length);
  (upper ? m_upper : m_lower).push_back(std::move(record));
  ShowStep(phase, c.Accepted);
  ShowPhaseEnd(phase, c.Accepted);
  WriteLog(phase, true);
}

void TPrimerWizard::SearchPrimerPairs() {
  if (StopRequested()) return;
  TSearchCounters& c = m_counters[static_cast<int>(TSearchPhase::Pairs)];
  c = {};
  const auto upperCount = static_cast<std::int64_t>(m_upper.size());
  const auto lowerCount = static_cast<std::int64_t>(m_lower.size());
  c.TotalActual = upperCount * lowerCount;
  ShowHeading(TSearchPhase::Pairs,
              static_cast<std::int32_t>(std::min<std::int64_t>(upperCount * 10, INT32_MAX)),
              "=> Searching for primer pairs...");
  // Below this many pair checks a helper thread costs more than it saves.
  constexpr std::int64_t kSharedPairChecks = std::int64_t{1} << 22;
  if (m_threads > 1 && c.TotalActual >= kSharedPairChecks) {
    if (!SearchPairRowsShared(c)) return;
  } else {
    for (const TPrimerRecord& u : m_upper) {
      const TRowEnd end = PairRow(u, c);
      if (end == TRowEnd::Stopped) return;
      if (end == TRowEnd::Limit) break;
    }
  }
  ShowPhaseEnd(TSearchPhase::Pairs, c.Accepted);
  WriteLog(TSearchPhase::Pairs, false);
}

TPrimerWizard::TRowEnd TPrimerWizard::PairRow(const TPrimerRecord& u, TSearchCounters& c) {
  const auto lowerCount = static_cast<std::int64_t>(m_lower.size());
  for (std::int64_t j = 0; j < lowerCount; ++j) {
    if (j == lowerCount - 1) ShowStep(TSearchPhase::Pairs, c.Accepted);
    if (StopRequested()) return TRowEnd::Stopped;
    const TPrimerRecord& l = m_lower[j];
    if (!PassesPairFilters(m_params, m_customFixed, u, l, c)) continue;
    AppendPair(u, l);
    if (++c.Accepted >= m_input.PrimerPairCountLimit) return TRowEnd::Limit;
  }
  return TRowEnd::Next;
}

void TPrimerWizard::AppendPair(const TPrimerRecord& u, const TPrimerRecord& l) {
  auto pair = std::make_unique<TPrimerPair>();
  pair->upper = TPairedPrimer::FromRecord(u);
  pair->lower = TPairedPrimer::FromRecord(l);
  pair->productLength = m_customFixed ? -1 : static_cast<std::int32_t>(PairProduct(u, l));
  pair->tmDifference = std::fabs(u.tm - l.tm);
  pair->gcDifference = std::fabs(u.gc - l.gc);
  m_pairs.Append(std::move(pair));
}

void TPrimerWizard::ShowHeading(TSearchPhase phase, std::int32_t range, std::string_view heading) {
  if (TProgressQueue* queue = m_deferred[static_cast<int>(phase)]) {
    queue->Push({TProgressEvent::TKind::Heading, false, 1, range, heading});
  } else {
    EmitHeading(range, heading);
  }
}

void TPrimerWizard::ShowStep(TSearchPhase phase, std::int64_t accepted) {
  if (TProgressQueue* queue = m_deferred[static_cast<int>(phase)]) {
    queue->Push({TProgressEvent::TKind::Step, false, 1, accepted, {}});
  } else {
    EmitStep(accepted);
  }
}

void TPrimerWizard::ShowPhaseEnd(TSearchPhase phase, std::int64_t accepted) {
  if (TProgressQueue* queue = m_deferred[static_cast<int>(phase)]) {
    queue->Push({TProgressEvent::TKind::End, false, 1, accepted, {}});
  } else {
    EmitPhaseEnd(accepted);
  }
}

void TPrimerWizard::WriteLog(TSearchPhase phase, bool fixed) {
  if (TProgressQueue* queue = m_deferred[static_cast<int>(phase)]) {
    if (!Halted()) queue->Push({TProgressEvent::TKind::Logged, fixed, 1, 0, {}});
  } else {
    EmitLog(phase, fixed);
  }
}

void TPrimerWizard::EmitHeading(std::int32_t range, std::string_view heading) {
  if (m_observer != nullptr && !StopRequested()) m_observer->PhaseStarted(range, std::string(heading));
}

void TPrimerWizard::EmitStep(std::int64_t accepted) {
  if (m_observer == nullptr || StopRequested()) return;
  m_line.assign("     ").append(std::to_string(accepted)).append(" found!");
  m_observer->ProgressStepped(m_line);
}

void TPrimerWizard::EmitPhaseEnd(std::int64_t accepted) {
  if (m_observer == nullptr || StopRequested()) return;
  m_line.assign("     ").append(std::to_string(accepted)).append(" found!");
  m_observer->PhaseEnded(m_line);
}

void TPrimerWizard::EmitLog(TSearchPhase phase, bool fixed) {
  if (StopRequested()) return;
  ++m_completedPhases;
  if (m_observer == nullptr) return;
  TSearchReport report;
  report.Phase = phase;
  report.Fixed = fixed;
  report.UpperFixed = m_input.FixedKind == TFixedPrimerKind::Upper;
  report.LowerFixed = m_input.FixedKind == TFixedPrimerKind::Lower;
  report.Counters = m_counters[static_cast<int>(phase)];
  report.Params = m_params;
  report.Regions = m_regions;
  report.CountLimit = phase == TSearchPhase::Pairs ? m_input.PrimerPairCountLimit : m_input.PrimerCountLimit;
  report.TmMethod = m_input.TmMethod;
  report.TmConditions = m_input.TmConditions();
  report.FileName = m_input.FileName;
  report.SequenceLength = static_cast<std::int64_t>(m_working->Sequence.size());
  m_observer->PhaseLogged(report);
}

}  // namespace vardelo
