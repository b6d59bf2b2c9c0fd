#include "search/searchadvisor.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <utility>

#include "core/nucleotides.h"
#include "search/pairfilters.h"
#include "search/primerpairlist.h"
#include "search/primerwizard.h"
#include "search/searchrunner.h"

namespace vardelo {

namespace {

bool SameUniqueness(const TSearchSnapshot& a, const TSearchSnapshot& b) {
  return a.CBUniqPrimer == b.CBUniqPrimer && a.CBUniqTail == b.CBUniqTail &&
         a.UniqTailLength == b.UniqTailLength && a.PrimerLowestLength == b.PrimerLowestLength;
}

// A repeat change masks the strands anew; every other change keeps the same candidates on the same
// strands, with at most one candidate filter made wider (a product bound may move the regions' ends).
// The repeat changes alone count nothing.
bool ChangesRepeats(const TRelaxation& change) { return change.Criterion == TCriterion::Repeats; }

}  // namespace

struct TSearchAdvisor::TChangedSearch {
  TPrimerPairList pairs;
  std::unique_ptr<TPrimerWizard> wizard;
};

TSearchAdvisor::TSearchAdvisor(TSearchInput input, int threads)
    : m_sequence(std::move(input.Sequence)),
      m_complement(std::move(input.Complement)),
      m_input(std::move(input)),
      m_threads(threads > 0 ? threads : std::max(1, static_cast<int>(std::thread::hardware_concurrency()))) {
  // A pass over a whole genome for every relaxation would cost more than the advice is worth.
  m_input.Params.CBSpecificityChecked = false;
  m_input.SpecificityGenome.clear();
}

TSearchInput TSearchAdvisor::WithStrands() const {
  TSearchInput input = m_input;
  input.Sequence = m_sequence;
  input.Complement = m_complement;
  return input;
}

TSearchAdvisor::~TSearchAdvisor() = default;

std::string TSearchAdvisor::Error() const {
  const std::lock_guard lock(m_mutex);
  return m_error;
}

void TSearchAdvisor::RequestStop() {
  const std::lock_guard lock(m_mutex);
  m_stop.store(true, std::memory_order_release);
  for (TPrimerWizard* wizard : m_running) wizard->RequestStop();
}

void TSearchAdvisor::Fail(std::string text) {
  {
    const std::lock_guard lock(m_mutex);
    if (m_error.empty()) m_error = std::move(text);
  }
  RequestStop();
}

bool TSearchAdvisor::Execute(TPrimerWizard& wizard) {
  {
    const std::lock_guard lock(m_mutex);
    if (StopRequested()) return false;
    m_running.push_back(&wizard);
  }
  try {
    wizard.Execute();
  } catch (const std::exception& error) {
    Fail(SearchFailureText(error));
  }
  const std::lock_guard lock(m_mutex);
  m_running.erase(std::find(m_running.begin(), m_running.end(), &wizard));
  return !StopRequested();
}

void TSearchAdvisor::Follow(std::shared_ptr<const TPrimerWizard> search) { m_first = std::move(search); }

bool TSearchAdvisor::Run() {
  if (!m_first || m_first->CompletedPhases() < 3 || m_first->StopRequested() || !m_first->KeptVerdicts()) {
    m_firstPairs = std::make_unique<TPrimerPairList>();
    TSearchReuse keep;
    keep.KeepVerdictBytes = SIZE_MAX;
    auto search = std::make_shared<TPrimerWizard>(WithStrands(), *m_firstPairs, nullptr, std::move(keep));
    m_first = search;
    if (!Execute(*search)) return false;
  }
  const TPrimerWizard& first = *m_first;
  for (int phase = 0; phase < 3; ++phase)
    m_counters[phase] = first.Counters(static_cast<TSearchPhase>(phase));
  const auto length = static_cast<std::int64_t>(m_sequence.size());
  // Masking changed a base: the first run's strand differs from the sequence by more than case.
  const bool masked = !std::equal(m_sequence.begin(), m_sequence.end(), first.WorkingSequence().begin(),
                                  first.WorkingSequence().end(),
                                  [](char given, char working) { return AsciiUpper(given) == working; });
  std::vector<TRelaxation> relaxations = RelaxationsAfter(m_input.Params, m_counters, masked, length);
  m_hint = UniquenessHintAfter(m_input.Params, m_counters, length);
  if (m_hint && m_hint->RareLength != m_hint->TailLength + 1)
    relaxations.push_back(RareTailRelaxation(*m_hint));
  m_advice.clear();
  for (const TRelaxation& relaxation : relaxations) m_advice.push_back({relaxation});
  m_total.store(static_cast<int>(m_advice.size()) + 1, std::memory_order_release);
  m_done.store(1, std::memory_order_release);
  if (m_progressed) m_progressed();

  // One task a thread: its changes in turn. A repeat change after the other reads that one's verdicts,
  // which cover more candidates than the first run's. The whole searches first, the replayed ones
  // next, the pair phases last: the threads end together.
  std::vector<std::vector<std::size_t>> tasks;
  std::optional<std::size_t> repeatsOff;
  for (std::size_t i = 0; i < m_advice.size(); ++i) {
    if (m_advice[i].Change.Key == "CBMonoDiNuclRepeats") repeatsOff = i;
  }
  for (std::size_t i = 0; i < m_advice.size(); ++i) {
    if (i == repeatsOff) continue;
    tasks.push_back({i});
    if (repeatsOff && ChangesRepeats(m_advice[i].Change))
      tasks.back().insert(tasks.back().begin(), *repeatsOff);
  }
  if (repeatsOff &&
      std::none_of(tasks.begin(), tasks.end(), [](const auto& task) { return task.size() > 1; }))
    tasks.push_back({*repeatsOff});
  const auto cost = [&](const std::vector<std::size_t>& task) {
    const TRelaxation& change = m_advice[task.front()].Change;
    return change.PairsOnly ? 2 : ChangesRepeats(change) ? 0 : 1;
  };
  std::stable_sort(tasks.begin(), tasks.end(),
                   [&](const auto& a, const auto& b) { return cost(a) < cost(b); });
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    LowerThreadPriority();
    for (std::size_t t; !StopRequested() && (t = next.fetch_add(1)) < tasks.size();) {
      std::unique_ptr<TChangedSearch> previous;
      // A chain of whole searches outlasts the other tasks: its searches take every core they may.
      const int threads = tasks[t].size() > 1 ? m_input.Threads : m_searchThreads;
      for (std::size_t i = 0; i < tasks[t].size() && !StopRequested(); ++i) {
        const bool keep = i + 1 < tasks[t].size();
        previous =
            Try(m_advice[tasks[t][i]], first, {previous ? previous->wizard.get() : nullptr, keep, threads});
        m_done.fetch_add(1, std::memory_order_acq_rel);
        if (m_progressed) m_progressed();
      }
    }
  };
  std::vector<std::thread> helpers;
  const int helperCount = std::min(m_threads, static_cast<int>(m_advice.size())) - 1;
  // The changes already run side by side: a search of several threads each would oversubscribe the cores.
  m_searchThreads = helperCount > 0 ? 1 : m_input.Threads;
  for (int i = 0; i < helperCount; ++i) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  if (StopRequested()) return false;

  std::stable_sort(m_advice.begin(), m_advice.end(), [](const TRelaxAdvice& a, const TRelaxAdvice& b) {
    if (a.Pairs != b.Pairs) return a.Pairs > b.Pairs;
    return a.Upper + a.Lower > b.Upper + b.Lower;
  });
  return true;
}

std::unique_ptr<TSearchAdvisor::TChangedSearch> TSearchAdvisor::Try(TRelaxAdvice& advice,
                                                                    const TPrimerWizard& first,
                                                                    TTryOptions how) {
  if (advice.Change.PairsOnly) {
    TryPairs(advice, first);
    return nullptr;
  }
  const bool repeats = ChangesRepeats(advice.Change);
  TSearchInput input = repeats ? WithStrands() : m_input;
  input.Threads = how.threads;
  input.Params = Relaxed(m_input.Params, advice.Change);
  // The other changes search the first run's strands, masked already: masking again would change nothing.
  if (!repeats) input.Params.CBMonoDiNuclRepeats = false;
  TSearchReuse reuse;
  if (repeats) {
    reuse.Replay = TVerdictReplay::Remasked(how.remasked ? how.remasked->Verdicts() : first.Verdicts());
  } else {
    reuse.Strands = first.Strands();
    if (SameUniqueness(TPrimerWizard::AppliedParams(input), first.AppliedParams()))
      reuse.Indexes = first.Indexes();
    // Only the candidates this criterion rejected first can fare otherwise.
    reuse.Replay = TVerdictReplay::Relaxing(first.Verdicts(), advice.Change.Criterion);
  }
  if (how.keep) reuse.KeepVerdictBytes = SIZE_MAX;
  auto search = std::make_unique<TChangedSearch>();
  search->wizard =
      std::make_unique<TPrimerWizard>(std::move(input), search->pairs, nullptr, std::move(reuse));
  TPrimerWizard& wizard = *search->wizard;
  if (!Execute(wizard)) return nullptr;
  const TSearchCounters& upper = wizard.Counters(TSearchPhase::Upper);
  const TSearchCounters& lower = wizard.Counters(TSearchPhase::Lower);
  const TSearchCounters& paired = wizard.Counters(TSearchPhase::Pairs);
  advice.Upper = upper.Accepted - m_counters[0].Accepted;
  advice.Lower = lower.Accepted - m_counters[1].Accepted;
  advice.Pairs = paired.Accepted - m_counters[2].Accepted;
  advice.Capped = std::max(upper.Accepted, lower.Accepted) >= std::max(m_input.PrimerCountLimit, 1) ||
                  paired.Accepted >= std::max(m_input.PrimerPairCountLimit, 1);
  return how.keep ? std::move(search) : nullptr;
}

// The pair phase's own loop over the accepted lists, counting instead of keeping.
void TSearchAdvisor::TryPairs(TRelaxAdvice& advice, const TPrimerWizard& first) const {
  const TSearchSnapshot params = Relaxed(first.AppliedParams(), advice.Change);
  const std::int64_t limit = std::max(m_input.PrimerPairCountLimit, 1);
  TSearchCounters counters;
  for (const TPrimerRecord& upper : first.UpperCandidates()) {
    for (const TPrimerRecord& lower : first.LowerCandidates()) {
      if (StopRequested()) return;
      if (PassesPairFilters(params, m_input.HasCustomFixed(), upper, lower, counters) &&
          ++counters.Accepted >= limit)
        break;
    }
    if (counters.Accepted >= limit) break;
  }
  advice.Pairs = counters.Accepted - m_counters[2].Accepted;
  const std::int64_t primerLimit = std::max(m_input.PrimerCountLimit, 1);
  advice.Capped = counters.Accepted >= limit || m_counters[0].Accepted >= primerLimit ||
                  m_counters[1].Accepted >= primerLimit;
}

}  // namespace vardelo
