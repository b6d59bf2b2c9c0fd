#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "settings/searchsnapshot.h"

namespace vardelo {

// One working strand as a primer phase reads it: the strand, the same reversed (whose pieces are the
// candidates read the other way) and its G+C counts before each letter, modulo 256.
struct TStrandView {
  std::string_view Strand;
  std::string_view Reversed;
  const std::uint8_t* GCPrefix = nullptr;

  // G and C among the 0-based letters [from, to).
  std::int64_t GCBetween(std::int64_t from, std::int64_t to) const;
};

// The working strands of a search, immutable once made, so that the advice's searches share them:
// upper case, masked when the parameters mask repeats, each with its reversed copy and G+C counts.
class TSearchStrands final {
 public:
  // `complement` is rebuilt from `sequence` when their lengths differ.
  static std::shared_ptr<const TSearchStrands> Make(std::string sequence, std::string complement,
                                                    const TSearchSnapshot& params);

  const std::string& Sequence() const { return m_sequence; }
  const std::string& Complement() const { return m_complement; }
  // The upper phase reads the sequence, the lower one the complement.
  TStrandView View(bool upper) const;

 private:
  TSearchStrands() = default;

  std::string m_sequence;
  std::string m_complement;
  std::string m_reversed[2];
  std::vector<std::uint8_t> m_gcPrefix[2];
};

}  // namespace vardelo
