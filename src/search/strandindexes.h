#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "search/kmertable.h"
#include "search/occurrenceindex.h"
#include "search/stopcheck.h"
#include "search/windowbits.h"
#include "settings/searchsnapshot.h"

namespace vardelo {

class TSearchStrands;

// What the uniqueness tests ask instead of scanning the strands: k-mer tables for short tails, suffix
// arrays for the rest, and screens that prove most whole primers unique without the suffix arrays.
// When the complement mirrors the sequence, the sequence's indexes answer for both strands.
// Immutable once built, so that the advice's searches with the same uniqueness parameters share it.
class TStrandIndexes final {
 public:
  // Builds what the uniqueness options in `params` need over `strands`, two at a time when
  // `threads` > 1. Each builder asks `stopped` between its steps and
  // none starts once it answers true; the indexes of a stopped build must not be read.
  static TStrandIndexes Build(std::shared_ptr<const TSearchStrands> strands, const TSearchSnapshot& params,
                              int threads, const TStopCheck& stopped);
  // No index: HasAdditionalSites scans `strands`.
  explicit TStrandIndexes(std::shared_ptr<const TSearchStrands> strands) : m_strands(std::move(strands)) {}

  // Whether a primer read P 5'->3' (on the sequence) and Q 3'->5' (on the complement) occurs anywhere
  // but at its own site: the 1-based `position` on its own strand (the sequence for an upper primer).
  bool HasAdditionalSites(std::string_view p, std::string_view q, bool upper, std::int64_t position) const;
  // A stretch of one strand, 0-based and half open, known to occur more than once on it.
  struct TRepeatMemo {
    std::int64_t First = 0;
    std::int64_t End = 0;
  };
  // The same answer for strings read from the strands themselves: P (upper) or Q (lower) is the own
  // strand's text at `position`, all of it bases. Where the bits of every window were built, a
  // tail's answer or most primers' proof of uniqueness is one read from them. `memo`, one for each
  // strand, keeps the last repeat found for the next questions about it.
  bool HasAdditionalSitesInPlace(std::string_view p, std::string_view q, bool upper, std::int64_t position,
                                 TRepeatMemo* memo = nullptr) const;
  // K-mer tables, suffix arrays and screens built to their end; none when the build was stopped.
  int Built() const { return m_built; }

 private:
  class TQuery;
  // True when the screens show that `own` occurs once on its own strand and `other` nowhere on the
  // other: a k-mer found once, or one found nowhere, says so for every string holding it.
  bool ProvedUnique(const TQuery& own, const TQuery& other) const;
  // What the screen bits showed already: whether to screen, the own text found once, the other absent.
  struct TKnown {
    bool Screen = true;
    bool OwnOnce = false;
    bool OtherAbsent = false;
  };
  enum class TFound { Nowhere, OwnRepeated, Elsewhere };
  TFound Answer(std::string_view p, std::string_view q, bool upper, std::int64_t position,
                const TKnown& known) const;

  std::shared_ptr<const TSearchStrands> m_strands;
  bool m_mirrored = false;
  // Sequence, complement; the second ones stay empty when the complement mirrors the sequence.
  TOccurrenceIndex m_suffixes[2];
  bool m_indexed = false;  // the suffix arrays are built
  TKmerTable m_kmers[2];
  // For whole primers; empty without the primer check, and once their window bits are built.
  TKmerPresence m_screens[2];
  // When the complement mirrors the sequence, by 0-based start on the sequence: the tail-table windows
  // with another site, and the screen's windows found once and those whose opposite is absent.
  TWindowBits m_tailsElsewhere;
  TWindowBits m_screenOnce;
  TWindowBits m_screenOppositeAbsent;
  int m_screenK = 0;
  int m_built = 0;
};

}  // namespace vardelo
