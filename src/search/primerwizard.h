#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/primerrecord.h"
#include "search/candidateverdicts.h"
#include "search/progressqueue.h"
#include "search/searchcounters.h"
#include "search/searchinput.h"
#include "search/searchobserver.h"

namespace vardelo {

class TPrimerPairList;
struct TPrimerPair;
class TSearchStrands;
class TStrandIndexes;

// What a search takes over from an earlier one instead of computing it again, and what it keeps for
// the searches of the advice that follow it.
struct TSearchReuse {
  // Null: made from the input's strands. Otherwise the input's are ignored and the parameters must
  // not mask repeats.
  std::shared_ptr<const TSearchStrands> Strands;
  // Null: built by Execute. Otherwise built on the same strands with the same uniqueness parameters.
  std::shared_ptr<const TStrandIndexes> Indexes;
  std::optional<TVerdictReplay> Replay;
  // Keep which filter rejected each candidate the primer phases examine, while they take at most
  // this many bytes (one a candidate); beyond that none are kept.
  std::optional<std::size_t> KeepVerdictBytes;
};

// The primer search: the upper and the lower primer phase, then the pair phase, which appends the
// accepted pairs to the pair list. A plain object; TSearchRunner runs it on a thread of its own. The
// jobs are apart: the strands (TSearchStrands), their indexes (TStrandIndexes), one phase's walk over
// its candidates (TCandidateScan) with their filters (TCandidateFilters), the pair filters; this class
// schedules them, on one thread or several, and reports their progress.
class TPrimerWizard final {
 public:
  // Copies `input` into the working strands, masking repeats when CBMonoDiNuclRepeats is on, unless
  // `reuse` hands over strands. `pairs` and `observer` (may be null) must outlive Execute.
  TPrimerWizard(TSearchInput input, TPrimerPairList& pairs, TSearchObserver* observer,
                TSearchReuse reuse = {});
  TPrimerWizard(const TPrimerWizard&) = delete;
  TPrimerWizard& operator=(const TPrimerWizard&) = delete;
  ~TPrimerWizard();

  // The parameters as a search of `input` applies them.
  static TSearchSnapshot AppliedParams(const TSearchInput& input);

  // The progress lines of the creation, for the caller to show before the search starts: an empty
  // line, "Processing sequence:  " + file name, and the repeat line when repeats were masked.
  std::vector<std::string> CreationLines() const;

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
  const std::string& WorkingSequence() const;
  const std::string& WorkingComplement() const;
  // For the searches that follow this one, once Execute has ended.
  const std::shared_ptr<const TSearchStrands>& Strands() const { return m_strands; }
  const std::shared_ptr<const TStrandIndexes>& Indexes() const { return m_indexes; }
  // The verdicts kept; null when none were asked for.
  std::shared_ptr<const TKeptVerdicts> Verdicts() const { return m_kept; }
  // Execute kept a verdict for every candidate it examined.
  bool KeptVerdicts() const { return m_kept && m_kept->Complete(); }
  // Phases that ran to their end and wrote their log block.
  int CompletedPhases() const { return m_completedPhases; }
  // K-mer tables, suffix arrays and screens built to their end.
  int BuiltIndexes() const;

 private:
  void ComputeRegions();
  void BuildIndexes();
  void SearchPrimers(TSearchPhase phase);
  void DefineFixedPrimer(TSearchPhase phase);
  // The upper phase here and the lower one on a helper thread, whose progress is replayed afterwards.
  void SearchPrimersConcurrently();
  void SearchPrimerPairs();
  enum class TRowEnd : std::uint8_t { Next, Limit, Stopped };
  // One upper primer against every lower one, as the single-threaded pair phase does it.
  TRowEnd PairRow(const TPrimerRecord& upper, TSearchCounters& counters);
  void AppendPair(const TPrimerRecord& upper, const TPrimerRecord& lower);
  // Moves the staged pairs that amplify nothing else from the genome to the list; false when stopped.
  bool CheckSpecificity(TSearchCounters& counters);
  void KeepStagedUnchecked() noexcept;
  // The rows checked ahead by helper threads and taken in order here; false when stopped.
  bool SearchPairRowsShared(TSearchCounters& counters);
  // True once stop is requested or the search gave up on a helper's work after a failure.
  bool Halted() const { return StopRequested() || m_abandon.load(std::memory_order_acquire); }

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

  TSearchInput m_input;  // without its strands, which moved to m_strands
  std::shared_ptr<const TSearchStrands> m_strands;
  std::shared_ptr<const TStrandIndexes> m_indexes;
  std::optional<TVerdictReplay> m_replay;
  std::shared_ptr<TKeptVerdicts> m_kept;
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
  // The pair phase's pairs while they wait for the specificity check.
  std::vector<std::unique_ptr<TPrimerPair>> m_staged;
  std::optional<TSpecificityReport> m_specificity;
  int m_completedPhases = 0;
  std::string m_line;  // scratch for progress texts
};

}  // namespace vardelo
