#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "search/stopcheck.h"

namespace vardelo {

class TKmerPresence;
class TKmerTable;

// One bit for each 0-based start of a k-letter window of a sequence: a uniqueness answer read once
// for the whole sequence, in its order, instead of once per candidate holding the window. The
// candidates of a search overlap, and their k-mer lookups, at random places of a large table, were
// the cost of the uniqueness checks.
class TWindowBits final {
 public:
  TWindowBits() = default;
  explicit TWindowBits(std::size_t size) : m_words((size + 63) / 64, 0) {}

  bool Empty() const { return m_words.empty(); }
  void Set(std::size_t i) { m_words[i / 64] |= std::uint64_t{1} << (i % 64); }
  bool Test(std::size_t i) const { return (m_words[i / 64] >> (i % 64)) & 1U; }
  // Whether any bit of [first, last] is set.
  bool AnyIn(std::size_t first, std::size_t last) const;

 private:
  std::vector<std::uint64_t> m_words;
};

// Over a sequence whose complement is its letter-by-letter complement, the windows of table.K()
// bases that occur again somewhere: more than once on the sequence, more than once on the
// complement, or on the complement elsewhere than at their own place (a palindrome reads at its own
// place on both strands). Windows holding a letter other than a base are left unset. `stopped` is
// asked every TKmerTable::kStopInterval letters; a stopped build is left empty.
TWindowBits WindowsWithOtherSites(std::string_view sequence, const TKmerTable& table,
                                  const TStopCheck& stopped);

// The windows of presence.K() bases found once on the sequence (`once`), and those whose reverse
// complement is nowhere on it (`absentOpposite`), i.e. whose complement is nowhere on the mirrored
// complement strand. Stopped as above.
void ScreenWindows(std::string_view sequence, const TKmerPresence& presence, TWindowBits& once,
                   TWindowBits& absentOpposite, const TStopCheck& stopped);

}  // namespace vardelo
