/*
 * Builds the multiplex analysis of a primer set, meant to run on a background thread. The
 * constructor copies the set and settings into a fresh TMultiplexAnalysis. Run then fills in the
 * primers, energies and hard conflicts, reuses the last analysis's cross-dimer matrix when
 * MatrixFits accepts it or builds a new one, optionally assigns pools, and summarises them.
 * Progress is published through an atomic phase and the `changed` callback. One stop flag, wired
 * into both the matrix build and the pool options, lets another thread cut the run short.
 */
#include "panelwindow/multiplexrun.h"

#include <utility>

namespace vardelo {

namespace {

// Compares with ==, so any difference in the temperature or in one of these five condition fields
// counts as different conditions.
bool SameConditions(const TMultiplexSettings& a, const TMultiplexSettings& b) {
  return a.temperature == b.temperature && a.conditions.NaConc == b.conditions.NaConc &&
         a.conditions.DNAConc == b.conditions.DNAConc && a.conditions.MgConc == b.conditions.MgConc &&
         a.conditions.DNTPConc == b.conditions.DNTPConc && a.conditions.SaltModel == b.conditions.SaltModel;
}

}  // namespace

// A matrix is reused only if it exists and is complete (a stopped build is not), was built under
// equal conditions, and the other set lists the same primer sequences in the same order, since
// cells are indexed by primer position.
bool TMultiplexAnalysis::MatrixFits(const TPrimerSet& other, const TMultiplexSettings& otherSettings) const {
  return matrix && matrix->Complete() && SameConditions(settings, otherSettings) &&
         ListPrimers(other).sequences == primers.sequences;
}

// Copies pool numbers pair by pair over the shorter of the two lists, then the pool names, and
// rebuilds the summary; `matrix` must already be set, because it is dereferenced here.
void TMultiplexAnalysis::TakePools(const TPrimerSet& other) {
  for (std::size_t k = 0; k < set.pairs.size() && k < other.pairs.size(); ++k)
    set.pairs[k].pool = other.pairs[k].pool;
  set.poolNames = other.poolNames;
  summary = SummarisePools(set, primers, *matrix, hard, thresholds);
}

TMultiplexRun::TMultiplexRun(TPrimerSet set, const TMultiplexSettings& settings, const TPoolOptions& options,
                             bool assignPools, std::shared_ptr<const TMultiplexAnalysis> last)
    : m_analysis(std::make_shared<TMultiplexAnalysis>()),
      m_last(std::move(last)),
      m_options(options),
      m_assignPools(assignPools) {
  m_analysis->set = std::move(set);
  m_analysis->settings = settings;
  // The dimer thresholds are narrowed to float from the settings' extensible and any ΔG limits.
  m_analysis->thresholds = {float(settings.extensibleDG), float(settings.anyDG)};
  // Points the pool search's stop pointer at this run's own flag, so Stop interrupts pool
  // assignment as well as the matrix build.
  m_options.stop = &m_stop;
}

void TMultiplexRun::Run(const std::function<void()>& changed) {
  TMultiplexAnalysis& a = *m_analysis;
  a.primers = ListPrimers(a.set);
  a.energies = DuplexEnergiesAt(a.settings.temperature, a.settings.conditions);
  a.hard = OverlappingAmplicons(a.set);
  // When the window's last analysis has a fitting complete matrix, that matrix is shared and the
  // Matrix phase with its `changed` call is skipped.
  if (m_last && m_last->MatrixFits(a.set, a.settings)) {
    a.matrix = m_last->matrix;
  } else {
    m_phase.store(TPhase::Matrix, std::memory_order_release);
    changed();
    // The build watches m_stop; if stopped, it returns an incomplete matrix and Run ends in Done
    // with no summary, so HasAnalysis stays false.
    a.matrix = std::make_shared<const TCrossDimerMatrix>(a.primers.sequences, a.energies, 0, &m_stop);
    if (!a.matrix->Complete()) {
      m_phase.store(TPhase::Done, std::memory_order_release);
      return;
    }
  }
  // From here on the analysis has a complete matrix, even if the pool search below is interrupted.
  m_complete = true;
  if (m_assignPools) {
    m_phase.store(TPhase::Pools, std::memory_order_release);
    changed();
    const TPoolResult result = AssignSetPools(a.set, a.primers, *a.matrix, a.hard, a.thresholds, m_options);
    // The result's error text and interrupted flag are kept for Error() and Interrupted().
    m_error = result.error;
    m_interrupted = result.interrupted;
  }
  // The summary is built whether or not pools were assigned, from the pools the set holds now.
  a.summary = SummarisePools(a.set, a.primers, *a.matrix, a.hard, a.thresholds);
  m_phase.store(TPhase::Done, std::memory_order_release);
  changed();
}

}  // namespace vardelo
