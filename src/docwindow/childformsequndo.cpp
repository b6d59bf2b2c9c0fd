// The document window's undo history of primer changes and sequence edits.
#include <utility>

#include "docwindow/childformseq.h"

namespace vardelo {

// Several primer changes within one pass of the event loop are saved as a single undo step. The
// pending flag keeps the queue to one call, and RecordPrimerChange clears that flag again.
void TChildFormSeq::ScheduleHistoryRecord() {
  if (m_historyRecordPending) return;
  m_historyRecordPending = true;
  QMetaObject::invokeMethod(
      this, [this] { RecordPrimerChange(); }, Qt::QueuedConnection);
}

void TChildFormSeq::RecordPrimerChange() {
  m_historyRecordPending = false;
  TPrimersState now = m_mol.Primers();
  // An unchanged state adds no step. The old baseline moves into the step as "before", then the
  // baseline becomes the current state.
  if (now == m_recordedPrimers) return;
  m_history.Record({std::move(m_recordedPrimers), now, std::nullopt, std::nullopt});
  m_recordedPrimers = std::move(now);
}

void TChildFormSeq::ResetHistory() {
  m_history.Clear();
  m_recordedPrimers = m_mol.Primers();
  ActionState();
}

void TChildFormSeq::EditUndo() {
  // Any unrecorded change is saved first, so undo reverts that change rather than an older step.
  RecordPrimerChange();
  if (const TDocumentStep* step = m_history.Undo()) ApplyHistory(step->sequenceBefore, step->before);
}

void TChildFormSeq::EditRedo() {
  RecordPrimerChange();
  if (const TDocumentStep* step = m_history.Redo()) ApplyHistory(step->sequenceAfter, step->after);
}

void TChildFormSeq::ApplyHistory(const std::optional<std::string>& sequence, const TPrimersState& primers) {
  if (sequence) ReplaceSequence(*sequence);
  m_mol.RestorePrimers(primers);
  // Setting the baseline to the restored primers makes any queued RecordPrimerChange see no
  // difference, so the restore itself is not recorded.
  m_recordedPrimers = primers;
  ActionState();
}

}  // namespace vardelo
