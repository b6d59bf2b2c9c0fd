#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "document/primerstate.h"

namespace vardelo {

// One change a user can take back: the primers before and after it and, for an edit of the sequence,
// both sequences. Primer changes keep no sequence, so a long genome is copied only for real edits.
struct TDocumentStep {
  TPrimersState before;
  TPrimersState after;
  std::optional<std::string> sequenceBefore;
  std::optional<std::string> sequenceAfter;
};

// The undo and redo stacks of one document.
class TPrimerHistory final {
 public:
  static constexpr std::size_t kDepth = 100;
  // Old sequence edits are dropped beyond this many bytes of kept sequences.
  static constexpr std::size_t kSequenceBytes = 256u << 20;

  explicit TPrimerHistory(std::size_t depth = kDepth, std::size_t sequenceBytes = kSequenceBytes);

  // A new step ends whatever could be redone. Beyond the depth or the byte limit the oldest steps go;
  // the newest one always stays.
  void Record(TDocumentStep step);
  bool CanUndo() const { return m_done > 0; }
  bool CanRedo() const { return m_done < m_steps.size(); }
  // The step to take back (apply its `before`) or to do again (apply its `after`); nullptr when there
  // is none. Valid until the next Record or Clear.
  const TDocumentStep* Undo();
  const TDocumentStep* Redo();
  void Clear();

 private:
  std::size_t SequenceBytes() const;

  std::deque<TDocumentStep> m_steps;
  std::size_t m_done = 0;  // steps [0, m_done) are done, the rest undone
  std::size_t m_depth;
  std::size_t m_sequenceBytes;
};

}  // namespace vardelo
