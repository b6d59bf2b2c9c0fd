#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "settings/searchsnapshot.h"

namespace vardelo {

// One working strand as a primer phase reads it.
struct TStrandView {
  std::string_view Strand;
};

// The working strands of a search, immutable once made, so that the advice's searches share them:
// upper case, masked when the parameters mask repeats. Nothing else is kept a base: a chromosome's
// strands are most of a search's memory.
class TSearchStrands final {
 public:
  // `complement` is rebuilt from `sequence` when their lengths differ.
  static std::shared_ptr<const TSearchStrands> Make(std::string sequence, std::string complement,
                                                    const TSearchSnapshot& params);

  const std::string& Sequence() const { return m_sequence; }
  const std::string& Complement() const { return m_complement; }
  // Whether the complement is the sequence's letter by letter: each base complemented, each other
  // letter on a letter other than a base. Then a string found on the complement is its complement
  // found on the sequence, at the same place, and one index serves both strands.
  bool Mirrored() const { return m_mirrored; }
  // The upper phase reads the sequence, the lower one the complement.
  TStrandView View(bool upper) const;

 private:
  TSearchStrands() = default;

  std::string m_sequence;
  std::string m_complement;
  bool m_mirrored = true;
};

}  // namespace vardelo
