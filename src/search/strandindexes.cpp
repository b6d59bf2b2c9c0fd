#include "search/strandindexes.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <thread>

#include "search/searchstrands.h"

namespace vardelo {

namespace {

// build(0) for the sequence and build(1) for the complement, side by side with more than one thread.
void ForBothStrands(int threads, const TStopCheck& stopped, const std::function<void(int)>& build) {
  if (threads < 2) {
    build(0);
    if (!stopped || !stopped()) build(1);
    return;
  }
  // Building cannot be abandoned halfway; a failure here lets the other strand finish first.
  std::exception_ptr failure;
  std::thread helper([&build, &failure] {
    try {
      build(1);
    } catch (...) {
      failure = std::current_exception();
    }
  });
  try {
    build(0);
  } catch (...) {
    helper.join();
    throw;
  }
  helper.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

TStrandIndexes TStrandIndexes::Build(std::shared_ptr<const TSearchStrands> shared,
                                     const TSearchSnapshot& params, int threads, const TStopCheck& stopped) {
  const TSearchStrands& strands = *shared;
  TStrandIndexes indexes(std::move(shared));
  const auto isStopped = [&stopped] { return stopped && stopped(); };
  const auto strand = [&strands](int which) -> const std::string& {
    return which == 0 ? strands.Sequence() : strands.Complement();
  };
  // When no primer is shorter than the tail, every tail has the same short length and a k-mer table
  // answers it; the suffix arrays serve the whole primers and any other tail.
  const int tail = params.UniqTailLength;
  // Beyond the direct table's k the sorted one costs eight bytes a base: only where no suffix array
  // is built anyway.
  const bool tailTable =
      params.CBUniqTail && tail >= 1 &&
      (tail <= TKmerTable::kLongestDirectK ||
       (tail <= TKmerTable::kLongestK && !params.CBUniqPrimer && tail <= params.PrimerLowestLength));
  if (tailTable) {
    ForBothStrands(threads, stopped, [&](int which) {
      (which == 0 ? indexes.m_sequenceKmers : indexes.m_complementKmers) =
          TKmerTable(strand(which), tail, stopped);
    });
    if (isStopped()) return indexes;
    indexes.m_built += 2;
  }
  if (params.CBUniqPrimer || (params.CBUniqTail && !(tailTable && tail <= params.PrimerLowestLength))) {
    ForBothStrands(threads, stopped, [&](int which) {
      (which == 0 ? indexes.m_sequenceIndex : indexes.m_complementIndex) =
          TOccurrenceIndex(strand(which), stopped);
    });
    if (isStopped()) return indexes;
    indexes.m_built += 2;
    indexes.m_indexed = true;
  }
  // Screen k-mers twice as many as the strand's letters or more are mostly unique or absent.
  int screenK = 1;
  while (screenK < TKmerPresence::kLongestK &&
         (std::size_t{1} << (2 * screenK)) < 2 * std::max(strands.Sequence().size(), std::size_t{1})) {
    ++screenK;
  }
  screenK = std::max(screenK, 8);
  if (params.CBUniqPrimer && params.PrimerLowestLength >= screenK) {
    ForBothStrands(threads, stopped, [&](int which) {
      indexes.m_screens[which] = TKmerPresence(strand(which), screenK, stopped);
    });
    if (isStopped()) return indexes;
    indexes.m_built += 2;
  }
  return indexes;
}

// P read 5'->3' is found in the sequence and Q read 3'->5' in the complement. The primer's own site is
// on its own strand (the sequence for an upper primer, the complement for a lower one); any other
// occurrence on either strand is a site where it can prime as well.
bool TStrandIndexes::HasAdditionalSites(std::string_view p, std::string_view q, bool upper,
                                        std::int64_t position) const {
  const std::string_view own = upper ? p : q;
  const std::string_view other = upper ? q : p;
  std::int64_t ownSite = 0;
  std::int64_t otherSite = 0;
  if ((upper ? m_sequenceKmers : m_complementKmers).Lookup(own, ownSite) &&
      (upper ? m_complementKmers : m_sequenceKmers).Lookup(other, otherSite)) {
    // -1: more than one site. A self-complementary primer also reads on the other strand at its own
    // place: that is no new site.
    return ownSite < 0 || otherSite < 0 || (otherSite > 0 && otherSite != position);
  }
  if (ProvedUnique(own, other, upper)) return false;
  if (!m_indexed) {  // no index for this pattern: scan (not reached by the candidates of a search)
    const TOccurrence ownFound = ScanOccurrence(upper ? m_strands->Sequence() : m_strands->Complement(), own);
    const TOccurrence otherFound =
        ScanOccurrence(upper ? m_strands->Complement() : m_strands->Sequence(), other);
    return ownFound.First != ownFound.Last ||
           (otherFound.First != 0 && (otherFound.First != otherFound.Last || otherFound.First != position));
  }
  const TOccurrenceIndex& ownStrand = upper ? m_sequenceIndex : m_complementIndex;
  const TOccurrenceIndex& otherStrand = upper ? m_complementIndex : m_sequenceIndex;
  if (ownStrand.OccursMoreThanOnce(own)) return true;
  const std::int64_t count = otherStrand.Count(other);
  return count >= 2 || (count == 1 && otherStrand.Find(other).First != position);
}

bool TStrandIndexes::ProvedUnique(std::string_view own, std::string_view other, bool upper) const {
  constexpr std::size_t kLongest = 128;
  if (own.size() > kLongest || other.size() > kLongest) return false;
  std::uint8_t counts[kLongest];
  const auto windows = [](std::string_view text, const TKmerPresence& screen, std::uint8_t* counts) {
    return screen.Windows(text, counts) ? text.size() - std::size_t(screen.K()) + 1 : 0;
  };
  const std::size_t ownWindows = windows(own, m_screens[upper ? 0 : 1], counts);
  if (std::find(counts, counts + ownWindows, 1) == counts + ownWindows) return false;
  const std::size_t otherWindows = windows(other, m_screens[upper ? 1 : 0], counts);
  return std::find(counts, counts + otherWindows, 0) != counts + otherWindows;
}

}  // namespace vardelo
