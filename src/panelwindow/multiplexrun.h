#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "panel/duplexenergies.h"
#include "panel/panelplan.h"
#include "settings/multiplexsettings.h"

namespace vardelo {

// What the multiplex window shows: a set with its pools, its matrix and what the pools hold.
struct TMultiplexAnalysis {
  TPrimerSet set;
  TPanelPrimers primers;
  std::shared_ptr<const TCrossDimerMatrix> matrix;
  TMultiplexSettings settings;
  TDimerThresholds thresholds;
  TDuplexEnergies energies;
  std::vector<THardConflict> hard;
  TPanelSummary summary;

  // The matrix holds the cells of `set`'s primers at `settings`.
  bool MatrixFits(const TPrimerSet& other, const TMultiplexSettings& otherSettings) const;
  // Takes the pools of `other` (the same pairs) and summarises them again.
  void TakePools(const TPrimerSet& other);
};

// One run of the window's background job: the matrix (unless the last one fits) and, when asked, the
// pools. Plain C++: the job calls Run on its thread, the window Stop on its own.
class TMultiplexRun final {
 public:
  enum class TPhase { Waiting, Matrix, Pools, Done };

  // `last` is the window's current analysis (may be null), whose matrix is reused when it fits.
  TMultiplexRun(TPrimerSet set, const TMultiplexSettings& settings, const TPoolOptions& options,
                bool assignPools, std::shared_ptr<const TMultiplexAnalysis> last);

  // Calls `changed` at each new phase. Afterwards Analysis() is complete unless stopped in the matrix,
  // and Error() says why no pools were found.
  void Run(const std::function<void()>& changed);
  void Stop() { m_stop.store(true, std::memory_order_relaxed); }

  TPhase Phase() const { return m_phase.load(std::memory_order_acquire); }
  // After Run: false when Stop came before the matrix was complete.
  bool HasAnalysis() const { return m_complete; }
  // The pool search ended at Stop or its time limit; the pools are the best found.
  bool Interrupted() const { return m_interrupted; }
  const std::string& Error() const { return m_error; }
  std::shared_ptr<TMultiplexAnalysis> TakeAnalysis() { return std::move(m_analysis); }

 private:
  std::shared_ptr<TMultiplexAnalysis> m_analysis;
  std::shared_ptr<const TMultiplexAnalysis> m_last;
  TPoolOptions m_options;
  bool m_assignPools;
  std::atomic<bool> m_stop{false};
  std::atomic<TPhase> m_phase{TPhase::Waiting};
  bool m_complete = false;
  bool m_interrupted = false;
  std::string m_error;
};

}  // namespace vardelo
