#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/primerrecord.h"
#include "search/kmertable.h"
#include "search/occurrenceindex.h"
#include "search/progressqueue.h"
#include "search/searchcounters.h"
#include "search/searchcriteria.h"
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

  // For the advice, before Execute, on a search made from an input without strands: search the working
  // strands of `kept` (which must outlive this search) instead; the parameters must not mask repeats.
  void ShareStrands(const TPrimerWizard& kept);

  // For the advice, before Execute: keep which filter rejected each candidate the primer phases examine,
  // while they take at most `maxBytes` (one byte a candidate); beyond that none are kept.
  void KeepVerdicts(std::size_t maxBytes = SIZE_MAX);
  // Execute kept a verdict for every candidate it examined.
  bool KeptVerdicts() const { return m_keepVerdicts && !m_verdictsDropped[0] && !m_verdictsDropped[1]; }
  // For the advice, before Execute: `kept` kept its verdicts on the same strands and regions, with
  // parameters that differ from these only in one candidate filter, counted by `relaxed`, made wider.
  // Only the candidates that filter rejected first there are examined; the others are rejected again
  // unexamined, counted by the filter that rejected them first there, as a wider filter cannot change
  // which one rejects them first: the lists and the counters are exact. When
  // `relaxed` counts no candidate filter (a product bound), every candidate rejected there is rejected
  // again, and the search regions may differ. The candidates passed over show no progress steps.
  void ReplayVerdicts(const TPrimerWizard& kept, TCriterion relaxed);
  // For the advice, before Execute: `kept` kept its verdicts with the same parameters on the same
  // regions, but with the strands masked otherwise. A candidate whose bases were unmasked there too
  // is the same candidate: the filters that read only its own bases reject it again unexamined; one
  // the uniqueness tests rejected or passed there is examined again against these strands.
  void ReplayVerdictsOnRemasked(const TPrimerWizard& kept);

  // Runs the three phases. Returns early, making no further observer call, once stop is requested.
  // With more than one thread (TSearchInput::Threads) the two primer phases run side by side and a
  // large pair phase is shared out; the results and the observer's calls, in their order, are those of
  // one thread, and every call still comes from the thread that runs Execute.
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
  const std::string& WorkingSequence() const { return m_working->Sequence; }
  const std::string& WorkingComplement() const { return m_working->Complement; }
  // Phases that ran to their end and wrote their log block.
  int CompletedPhases() const { return m_completedPhases; }
  // K-mer tables and suffix arrays built to their end.
  int BuiltIndexes() const { return m_builtIndexes; }

 private:
  void ComputeRegions();
  void BuildIndexes();
  void SearchPrimers(TSearchPhase phase);
  void DefineFixedPrimer(TSearchPhase phase);
  // build(0) for the sequence and build(1) for the complement, side by side with more than one thread.
  void ForBothStrands(const std::function<void(int)>& build);
  // The upper phase here and the lower one on a helper thread, whose progress is replayed afterwards.
  void SearchPrimersConcurrently();
  void SearchPrimerPairs();
  enum class TRowEnd : std::uint8_t { Next, Limit, Stopped };
  // One upper primer against every lower one, as the single-threaded pair phase does it.
  TRowEnd PairRow(const TPrimerRecord& upper, TSearchCounters& counters);
  void AppendPair(const TPrimerRecord& upper, const TPrimerRecord& lower);
  // The rows checked ahead by helper threads and taken in order here; false when stopped.
  bool SearchPairRowsShared(TSearchCounters& counters);
  // True once stop is requested or the search gave up on a helper's work after a failure.
  bool Halted() const { return StopRequested() || m_abandon.load(std::memory_order_acquire); }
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
  // Per primer phase, so that both can run at once: the strand reversed, G+C counts before each
  // letter (modulo 256), the TmNN sums. The reversed strand and the counts are this search's own, or
  // those of the replayed search on the same strand.
  struct TPhaseStrand {
    std::string ownReversed;
    std::vector<std::uint8_t> ownGCPrefix;
    std::string_view strand;
    std::string_view reversed;
    const std::uint8_t* gcPrefix = nullptr;
    TTmCache tmCache;
  };
  // One primer phase's walk over its candidates; candidatescan.cpp.
  class TCandidateScan;
  // Points `scratch` at the reversed strand and G+C counts of `strand`, built here or borrowed.
  void PreparePhaseStrand(TPhaseStrand& scratch, std::string_view strand, bool upper);
  // The candidate filters in their order: the verdict of the first that rejects the candidate, or
  // kAccepted (candidateverdicts.h). Sets `tm`, and `gc` once the G+C filter is reached.
  std::uint8_t Judge(const TCandidate& candidate, float& tm, float& gc);
  // G and C among the phase strand's 0-based letters [from, to).
  static std::int64_t GCBetween(const TPhaseStrand& strand, std::int64_t from, std::int64_t to);
  bool HasAdditionalSites(std::string_view p, std::string_view q, bool upper, std::int64_t position) const;
  // True when the screen tables show that `own` occurs once on its own strand and `other` nowhere on
  // the other: a k-mer found once, or one found nowhere, says so for every string holding it.
  bool ProvedUnique(std::string_view own, std::string_view other, bool upper) const;
  float PrimerTm(std::string_view primer53) const;

  // Progress of `phase`: to the observer, or queued when the phase runs on a helper thread.
  void ShowHeading(TSearchPhase phase, std::int32_t range, std::string_view heading);
  void ShowStep(TSearchPhase phase, std::int64_t accepted);
  void ShowPhaseEnd(TSearchPhase phase, std::int64_t accepted);
  void WriteLog(TSearchPhase phase, bool fixed);
  // To the observer, on the thread that runs Execute.
  void EmitHeading(std::int32_t range, std::string_view heading);
  void EmitStep(std::int64_t accepted);
  void EmitPhaseEnd(std::int64_t accepted);
  void EmitLog(TSearchPhase phase, bool fixed);
  // Replays a queued phase's progress as it arrives, until the phase has ended.
  void Replay(TSearchPhase phase, TProgressQueue& queue);

  // Upper case, and masked when repeats are masked; shared with the advice's searches on them.
  struct TWorkingStrands {
    std::string Sequence;
    std::string Complement;
  };
  TSearchInput m_input;  // without its strands, which moved to m_working
  std::shared_ptr<const TWorkingStrands> m_working;
  TSearchSnapshot m_params;  // as applied
  TPrimerPairList& m_pairs;
  TSearchObserver* m_observer;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_abandon{false};
  int m_threads = 1;
  TProgressQueue* m_deferred[3] = {nullptr, nullptr, nullptr};  // set only while no helper runs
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
  // rejected it (kAccepted when none).
  bool m_keepVerdicts = false;
  std::size_t m_maxVerdicts = 0;
  bool m_verdictsDropped[2] = {false, false};  // per phase: more than m_maxVerdicts / 2
  std::vector<std::uint8_t> m_verdicts[2];
  const TPrimerWizard* m_replayed = nullptr;
  std::uint8_t m_relaxedVerdict = 0;
  std::uint8_t m_examinedVerdicts = 0;       // the verdicts from here on are examined again
  std::int64_t m_verdictsFirst[2] = {0, 0};  // the start position of each phase's first verdicts
  TKmerTable m_sequenceKmers;
  TKmerTable m_complementKmers;
  // For whole primers, so that most never reach the suffix arrays: sequence, complement; empty
  // without the primer check.
  TKmerPresence m_screens[2];
  int m_completedPhases = 0;
  int m_builtIndexes = 0;
  std::string m_line;         // scratch for progress texts
  TPhaseStrand m_strands[2];  // upper, lower
};

}  // namespace vardelo
