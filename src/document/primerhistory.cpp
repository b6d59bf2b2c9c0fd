/*
 * Keeps undo and redo in one deque, with m_done splitting the done steps from the undone ones.
 * Record drops the redo tail, appends, then trims the oldest steps by count and by bytes of kept
 * sequences. Undo and Redo only move the split and return the step to apply.
 */
#include "document/primerhistory.h"

#include <utility>

namespace vardelo {

TPrimerHistory::TPrimerHistory(std::size_t depth, std::size_t sequenceBytes)
    : m_depth(depth), m_sequenceBytes(sequenceBytes) {}

void TPrimerHistory::Record(TDocumentStep step) {
  m_steps.resize(m_done);
  m_steps.push_back(std::move(step));
  // With depth 100 and 100 steps kept, a new step makes 101 and the front goes. The size test
  // keeps the newest step even when it alone exceeds the byte limit.
  while (m_steps.size() > 1 && (m_steps.size() > m_depth || SequenceBytes() > m_sequenceBytes))
    m_steps.pop_front();
  m_done = m_steps.size();
}

const TDocumentStep* TPrimerHistory::Undo() {
  if (!CanUndo()) return nullptr;
  // Pre-decrement returns the last done step; Redo's post-increment returns the first undone one.
  return &m_steps[--m_done];
}

const TDocumentStep* TPrimerHistory::Redo() {
  if (!CanRedo()) return nullptr;
  return &m_steps[m_done++];
}

void TPrimerHistory::Clear() {
  m_steps.clear();
  m_done = 0;
}

std::size_t TPrimerHistory::SequenceBytes() const {
  std::size_t bytes = 0;
  for (const TDocumentStep& step : m_steps) {
    if (step.sequenceBefore) bytes += step.sequenceBefore->size();
    if (step.sequenceAfter) bytes += step.sequenceAfter->size();
  }
  return bytes;
}

}  // namespace vardelo
