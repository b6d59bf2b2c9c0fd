#include "search/primerwizard.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>
#include <utility>

#include "core/nucleotides.h"
#include "core/thermodynamics.h"
#include "search/candidatefilters.h"
#include "search/candidatescan.h"
#include "search/pairfilters.h"
#include "search/primerpairlist.h"
#include "search/searchstrands.h"
#include "search/specificitycheck.h"
#include "search/strandindexes.h"

namespace vardelo {

TSearchSnapshot TPrimerWizard::AppliedParams(const TSearchInput& input) {
  TSearchSnapshot params = input.Params;
  if (input.HasCustomFixed()) {
    params.CBMinPCRLengthChecked = false;
    params.CBMaxPCRLengthChecked = false;
    params.RBBothPrimersChecked = true;
  }
  // Values no parameter panel lets through, kept harmless for direct callers.
  params.PrimerLowestLength = std::max(params.PrimerLowestLength, 1);
  params.PrimerTailLength = std::max(params.PrimerTailLength, 1);
  params.CBSpecificityChecked = params.CBSpecificityChecked && !input.SpecificityGenome.empty();
  return params;
}

TPrimerWizard::TPrimerWizard(TSearchInput input, TPrimerPairList& pairs, TSearchObserver* observer,
                             TSearchReuse reuse)
    : m_input(std::move(input)),
      m_strands(std::move(reuse.Strands)),
      m_indexes(std::move(reuse.Indexes)),
      m_replay(std::move(reuse.Replay)),
      m_params(AppliedParams(m_input)),
      m_pairs(pairs),
      m_observer(observer) {
  if (!m_strands) {
    m_strands = TSearchStrands::Make(std::move(m_input.Sequence), std::move(m_input.Complement), m_params);
    m_masked = m_params.CBMonoDiNuclRepeats;
  }
  m_input.Sequence.clear();
  m_input.Complement.clear();
  if (reuse.KeepVerdictBytes) {
    m_kept = std::make_shared<TKeptVerdicts>();
    m_kept->MaxBytes = *reuse.KeepVerdictBytes;
  }
  m_customFixed = m_input.HasCustomFixed();
  m_input.PrimerCountLimit = std::max(m_input.PrimerCountLimit, 1);
  m_input.PrimerPairCountLimit = std::max(m_input.PrimerPairCountLimit, 1);
  m_threads = m_input.Threads > 0 ? m_input.Threads : static_cast<int>(std::thread::hardware_concurrency());
  m_threads = std::max(m_threads, 1);
  m_line.reserve(64);
}

TPrimerWizard::~TPrimerWizard() = default;

const std::string& TPrimerWizard::WorkingSequence() const { return m_strands->Sequence(); }

const std::string& TPrimerWizard::WorkingComplement() const { return m_strands->Complement(); }

int TPrimerWizard::BuiltIndexes() const { return m_indexes ? m_indexes->Built() : 0; }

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

void TPrimerWizard::BuildIndexes() {
  if (m_indexes) return;
  const bool none =
      (!m_params.CBUniqPrimer && !m_params.CBUniqTail) ||
      (m_input.FixedKind != TFixedPrimerKind::None && m_regions.UpperLast < m_regions.UpperFirst &&
       m_regions.LowerLast < m_regions.LowerFirst);
  if (none) {
    m_indexes = std::make_shared<const TStrandIndexes>(m_strands);
    return;
  }
  // A stopped search runs no phase, so half-built indexes are never read.
  m_indexes = std::make_shared<const TStrandIndexes>(
      TStrandIndexes::Build(m_strands, m_params, m_threads, [this] { return StopRequested(); }));
}

void TPrimerWizard::SearchPrimers(TSearchPhase phase) {
  if (Halted()) return;
  const bool upper = phase == TSearchPhase::Upper;
  TSearchCounters& c = m_counters[static_cast<int>(phase)];
  c = {};
  std::vector<TPrimerRecord>& accepted = upper ? m_upper : m_lower;
  accepted.clear();
  if (m_input.FixedKind == (upper ? TFixedPrimerKind::Upper : TFixedPrimerKind::Lower)) {
    DefineFixedPrimer(phase);
    return;
  }

  TCandidateScan::TRange range;
  range.First = upper ? m_regions.UpperFirst : m_regions.LowerFirst;
  range.Last = upper ? m_regions.UpperLast : m_regions.LowerLast;
  range.LowestLength = m_params.PrimerLowestLength;
  range.HighestLength = m_params.PrimerHighestLength;
  range.CountLimit = m_input.PrimerCountLimit;
  const std::int64_t starts = std::max<std::int64_t>(range.Last - range.First + 1, 0);
  c.TotalTheoretical = starts * std::max<std::int64_t>(range.HighestLength - range.LowestLength + 1, 0);
  ShowHeading(phase, static_cast<std::int32_t>(std::min<std::int64_t>(starts, INT32_MAX)),
              upper ? "=> Searching for Upper primers..." : "=> Searching for Lower primers...");

  const TStrandView strand = m_strands->View(upper);
  TCandidateFilters filters(m_params, m_input.TmMethod, m_input.TmConditions(), strand, upper, *m_indexes);
  TKeptVerdicts::TPhase* keep = m_kept ? &m_kept->Phases[upper ? 0 : 1] : nullptr;
  TCandidateScan scan(upper, strand, range, filters, m_replay ? &*m_replay : nullptr, keep,
                      m_kept ? m_kept->MaxBytes : 0, m_stop, m_abandon);
  if (!scan.Run(c, accepted, [this, phase](std::int64_t count) { ShowStep(phase, count); })) return;
  ShowPhaseEnd(phase, c.Accepted);
  WriteLog(phase, false);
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
  record.tm = PrimerTmBy(m_input.TmMethod, upper ? record.sequence : record.reversed, m_input.TmConditions());
  record.gc = Percent(CountGC(record.sequence), record.length);
  (upper ? m_upper : m_lower).push_back(std::move(record));
  ShowStep(phase, c.Accepted);
  ShowPhaseEnd(phase, c.Accepted);
  WriteLog(phase, true);
}

void TPrimerWizard::SearchPrimerPairs() {
  if (StopRequested()) return;
  TSearchCounters& c = m_counters[static_cast<int>(TSearchPhase::Pairs)];
  // Pairs waiting for the specificity check stay in the list, unchecked, when the search stops or
  // fails before the check ends: a search keeps what it found.
  struct TKeepStaged {
    TPrimerWizard& wizard;
    ~TKeepStaged() { wizard.KeepStagedUnchecked(); }
  } keepStaged{*this};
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
  if (m_params.CBSpecificityChecked && !CheckSpecificity(c)) return;
  WriteLog(TSearchPhase::Pairs, false);
}

bool TPrimerWizard::CheckSpecificity(TSearchCounters& c) {
  // The bar advances a step of 10 per call: one call for each tenth of the genome read.
  EmitHeading(100, "=> Checking specificity...");
  int tenths = 0;
  const auto progress = [this, &tenths](int percent) {
    while (tenths < percent / 10) {
      ++tenths;
      if (m_observer != nullptr && !StopRequested())
        m_observer->ProgressStepped("     " + std::to_string(tenths * 10) + "% of the genome read");
    }
  };
  const TSpecificityOutcome outcome =
      CountPairProducts(m_staged, m_input.SpecificityGenome, m_input.SpecificityRules, m_input.TmConditions(),
                        progress, &m_stop);
  if (outcome.Stopped || StopRequested()) return false;
  for (std::size_t i = 0; i < m_staged.size(); ++i) {
    if (outcome.Specific[i]) {
      m_pairs.Append(std::move(m_staged[i]));
    } else {
      ++c.Unspecific;
    }
  }
  c.Accepted -= c.Unspecific;
  m_specificity =
      TSpecificityReport{m_input.SpecificityGenome, m_input.SpecificityRules,
                         static_cast<std::int64_t>(m_staged.size()), outcome.Unchecked, outcome.Capped};
  m_staged.clear();
  EmitPhaseEnd(c.Accepted);
  return true;
}

void TPrimerWizard::KeepStagedUnchecked() noexcept {
  try {
    for (std::unique_ptr<TPrimerPair>& pair : m_staged) {
      pair->products = -1;
      m_pairs.Append(std::move(pair));
    }
  } catch (const std::bad_alloc&) {
    // Out of memory while unwinding: the unchecked pairs are lost, the program is not.
  }
  m_staged.clear();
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
  if (m_params.CBSpecificityChecked) {
    m_staged.push_back(std::move(pair));
  } else {
    m_pairs.Append(std::move(pair));
  }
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
  report.SequenceLength = static_cast<std::int64_t>(m_strands->Sequence().size());
  if (phase == TSearchPhase::Pairs) report.Specificity = m_specificity;
  m_observer->PhaseLogged(report);
}

}  // namespace vardelo
