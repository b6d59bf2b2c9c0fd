#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/primerrecord.h"
#include "search/kmertable.h"
#include "search/occurrenceindex.h"
#include "search/searchcounters.h"
#include "search/searchinput.h"
#include "search/searchobserver.h"
#include "search/tmcache.h"

namespace vardelo {

class TPrimerPairList;

// The primer search: the upper and the lower primer phase, then the pair phase, which appends the
// accepted pairs to the pair list. A plain object; TSearchRunner runs it on a thread of its own.
class TPrimerWizard final {
 public:
  // Copies `input` into the working copies and masks repeats in them when CBMonoDiNuclRepeats is on.
  // `pairs` and `observer` (may be null) must outlive Execute.
  TPrimerWizard(TSearchInput input, TPrimerPairList& pairs, TSearchObserver* observer);
  TPrimerWizard(const TPrimerWizard&) = delete;
  TPrimerWizard& operator=(const TPrimerWizard&) = delete;

  // The progress lines of the creation, for the caller to show before the search starts: an empty
  // line, "Processing sequence:  " + file name, and the repeat line when repeats were masked.
  std::vector<std::string> CreationLines() const;

  // Lets Execute use the strand indexes `built` has built instead of building its own: a search run
  // again with a parameter changed that is not a uniqueness or repeat one, on `built`'s working
  // strands. `built` must have ended Execute; its indexes are copied.
  void AdoptIndexes(const TPrimerWizard& built);

  // For the advice, before Execute: keep which filter rejected each candidate the primer phases examine.
  void KeepVerdicts();
  // For the advice, before Execute: `kept` kept its verdicts on the same strands and regions, with
  // parameters that differ from these only in one candidate filter, counted by `relaxed`, made wider.
  // Only the candidates that filter alone rejected there are examined; the others are rejected again
  // unexamined, counted by the filter that rejected them first there. The lists and Accepted are
  // exact; the relaxed filter's counter may hold what a later filter would have rejected. When
  // `relaxed` counts no candidate filter (a product bound), every candidate rejected there is rejected
  // again, and the search regions may differ.
  void ReplayVerdicts(const TPrimerWizard& kept, std::int64_t TSearchCounters::*relaxed);

  // Runs the three phases. Returns early, making no further observer call, once stop is requested.
  void Execute();

  // Callable from any thread.
  void RequestStop() { m_stop.store(true, std::memory_order_release); }
  bool StopRequested() const { return m_stop.load(std::memory_order_acquire); }

  // Results, for the caller and for tests: the accepted candidates in order of acceptance, each
  // phase's counters, the start positions and the parameters as applied.
  const std::vector<TPrimerRecord>& UpperCandidates() const { return m_upper; }
  const std::vector<TPrimerRecord>& LowerCandidates() const { return m_lower; }
  const TSearchCounters& Counters(TSearchPhase phase) const { return m_counters[static_cast<int>(phase)]; }
  const TSearchRegions& Regions() const { return m_regions; }
  const TSearchSnapshot& AppliedParams() const { return m_params; }
  const std::string& WorkingSequence() const { return m_input.Sequence; }
  const std::string& WorkingComplement() const { return m_input.Complement; }
  // Phases that ran to their end and wrote their log block.
  int CompletedPhases() const { return m_completedPhases; }
  // K-mer tables and suffix arrays built to their end.
  int BuiltIndexes() const { return m_builtIndexes; }

 private:
  void ComputeRegions();
  void BuildIndexes();
  void SearchPrimers(TSearchPhase phase);
  void DefineFixedPrimer(TSearchPhase phase);
  void SearchPrimerPairs();
  // Where a candidate lies: its phase and the 1-based leftmost base of its own site.
  struct TCandidateSite {
    bool upper = true;
    std::int64_t position = 0;
  };
  // One candidate of the phase's strand: 0-based start, length, P (5'->3') and Q (3'->5').
  struct TCandidate {
    bool upper = true;
    std::int64_t start = 0;
    int length = 0;
    std::string_view p;
    std::string_view q;
  };
  // The candidate filters in their order; returns false after counting the first that fails.
  bool PassesFilters(const TCandidate& candidate, const TSearchSnapshot& params, TSearchCounters& counters,
                     float& tm, float& gc);
  // PassesFilters with m_params, keeping the candidate's verdict.
  bool PassesKeepingVerdict(const TCandidate& candidate, TSearchCounters& counters, float& tm, float& gc,
                            std::uint8_t& verdict);
  // G and C among the phase strand's 0-based letters [from, to).
  std::int64_t GCBetween(std::int64_t from, std::int64_t to) const;
  bool HasAdditionalSites(std::string_view p, std::string_view q, bool upper, std::int64_t position) const;
  float PrimerTm(std::string_view primer53) const;

  void ShowHeading(std::int32_t range, const std::string& heading);
  void ShowStep(std::int64_t accepted);
  void ShowPhaseEnd(std::int64_t accepted);
  void WriteLog(TSearchPhase phase, bool fixed);

  TSearchInput m_input;
  TSearchSnapshot m_params;  // as applied
  TPrimerPairList& m_pairs;
  TSearchObserver* m_observer;
  std::atomic<bool> m_stop{false};
  bool m_masked = false;
  bool m_customFixed = false;

  TSearchRegions m_regions;
  TSearchCounters m_counters[3];
  std::vector<TPrimerRecord> m_upper;
  std::vector<TPrimerRecord> m_lower;
  TOccurrenceIndex m_sequenceIndex;
  TOccurrenceIndex m_complementIndex;
  bool m_indexed = false;  // the two suffix arrays are built
  bool m_indexesAdopted = false;
  // Per primer phase, by candidate in scan order: the index of the counter of the first filter that
  // rejected it (kAccepted when none), with kAlone set when no other filter rejects it.
  bool m_keepVerdicts = false;
  std::vector<std::uint8_t> m_verdicts[2];
  const TPrimerWizard* m_replayed = nullptr;
  std::uint8_t m_relaxedVerdict = 0;
  std::int64_t m_verdictsFirst[2] = {0, 0};  // the start position of each phase's first verdicts
  std::vector<TSearchSnapshot> m_without;    // m_params with each candidate filter off in turn
  TKmerTable m_sequenceKmers;
  TKmerTable m_complementKmers;
  int m_completedPhases = 0;
  int m_builtIndexes = 0;
  std::string m_line;  // scratch for progress texts
  // Per phase: the strand reversed, G+C counts before each letter, the TmNN sums.
  std::string m_reversedStrand;
  std::string_view m_phaseStrand;
  std::vector<std::uint8_t> m_gcPrefix;  // modulo 256
  TTmCache m_tmCache;
};

}  // namespace vardelo
