#include "search/strandindexes.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "search/searchstrands.h"

namespace vardelo {

namespace {

// Runs every job, longest first, on up to two threads: each takes the next one not yet started.
// None starts once `stopped` answers true or a job has failed; a failure is rethrown once the other
// thread's job has finished, since building cannot be abandoned halfway.
void RunJobs(const std::vector<std::function<void()>>& jobs, int threads, const TStopCheck& stopped) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  const auto work = [&] {
    for (std::size_t job; !failed && !(stopped && stopped()) && (job = next++) < jobs.size();) {
      try {
        jobs[job]();
      } catch (...) {
        failed = true;
        throw;
      }
    }
  };
  if (threads < 2 || jobs.size() < 2) {
    work();
    return;
  }
  std::exception_ptr failure;
  std::thread helper([&work, &failure] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
  });
  try {
    work();
  } catch (...) {
    helper.join();
    throw;
  }
  helper.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

// A question about `text` on one strand, put to the indexes that answer it: the strand's own, or the
// sequence's with the text complemented when the complement mirrors the sequence.
class TStrandIndexes::TQuery final {
 public:
  TQuery(std::string_view text, bool onSequence, bool mirrored) : m_which(onSequence ? 0 : 1), m_text(text) {
    if (onSequence || !mirrored) return;
    m_which = 0;
    char* out = m_small.data();
    if (text.size() > m_small.size()) {
      m_large.resize(text.size());
      out = m_large.data();
    }
    // Only bases are complemented: the search asks about candidates of bases alone.
    static constexpr auto kComplements = [] {
      std::array<char, 256> table{};
      for (std::size_t c = 0; c < table.size(); ++c) table[c] = static_cast<char>(c);
      table['A'] = 'T';
      table['C'] = 'G';
      table['G'] = 'C';
      table['T'] = 'A';
      return table;
    }();
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = kComplements[static_cast<unsigned char>(text[i])];
    m_text = std::string_view(out, text.size());
  }
  TQuery(const TQuery&) = delete;
  TQuery& operator=(const TQuery&) = delete;

  int Which() const { return m_which; }
  std::string_view Text() const { return m_text; }

 private:
  int m_which;
  std::string_view m_text;
  std::array<char, 64> m_small;  // filled before it is read
  std::string m_large;
};

TStrandIndexes TStrandIndexes::Build(std::shared_ptr<const TSearchStrands> shared,
                                     const TSearchSnapshot& params, int threads, const TStopCheck& stopped) {
  const TSearchStrands& strands = *shared;
  TStrandIndexes indexes(std::move(shared));
  indexes.m_mirrored = strands.Mirrored();
  const int indexed = indexes.m_mirrored ? 1 : 2;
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
  const bool suffixArrays =
      params.CBUniqPrimer || (params.CBUniqTail && !(tailTable && tail <= params.PrimerLowestLength));
  // Screen k-mers twice as many as the strand's letters or more are mostly unique or absent.
  int screenK = 1;
  while (screenK < TKmerPresence::kLongestK &&
         (std::size_t{1} << (2 * screenK)) < 2 * std::max(strands.Sequence().size(), std::size_t{1})) {
    ++screenK;
  }
  screenK = std::max(screenK, 8);
  const bool screens = params.CBUniqPrimer && params.PrimerLowestLength >= screenK;

  // The suffix sorts take longest: they go first.
  std::vector<std::function<void()>> jobs;
  for (int which = 0; which < indexed && suffixArrays; ++which) {
    jobs.emplace_back(
        [&, which] { indexes.m_suffixes[which] = TOccurrenceIndex::OverUpperCase(strand(which), stopped); });
  }
  for (int which = 0; which < indexed && screens; ++which) {
    jobs.emplace_back([&, which] {
      indexes.m_screens[which] = TKmerPresence(strand(which), screenK, stopped);
      if (indexes.m_mirrored) {
        ScreenWindows(strand(which), indexes.m_screens[which], indexes.m_screenOnce,
                      indexes.m_screenOppositeAbsent, stopped);
        // The bits answer the search's own candidates; other questions go to the suffix array.
        indexes.m_screenK = indexes.m_screens[which].K();
        indexes.m_screens[which] = TKmerPresence();
      }
    });
  }
  for (int which = 0; which < indexed && tailTable; ++which) {
    jobs.emplace_back([&, which] {
      indexes.m_kmers[which] = TKmerTable(strand(which), tail, stopped);
      if (indexes.m_mirrored)
        indexes.m_tailsElsewhere = WindowsWithOtherSites(strand(which), indexes.m_kmers[which], stopped);
    });
  }
  RunJobs(jobs, threads, stopped);
  if (stopped && stopped()) return indexes;
  indexes.m_built = static_cast<int>(jobs.size());
  indexes.m_indexed = suffixArrays;
  return indexes;
}

// P read 5'->3' is found in the sequence and Q read 3'->5' in the complement. The primer's own site is
// on its own strand (the sequence for an upper primer, the complement for a lower one); any other
// occurrence on either strand is a site where it can prime as well.
bool TStrandIndexes::HasAdditionalSites(std::string_view p, std::string_view q, bool upper,
                                        std::int64_t position) const {
  return Answer(p, q, upper, position, TKnown()) != TFound::Nowhere;
}

// The own text's windows sit on the sequence at the same place on either strand; the other text's
// are their reverse complements there. A part of a repeated text is repeated: the candidates of the
// next starts inside the last repeat found need no search.
bool TStrandIndexes::HasAdditionalSitesInPlace(std::string_view p, std::string_view q, bool upper,
                                               std::int64_t position, TRepeatMemo* memo) const {
  const auto first = static_cast<std::size_t>(position - 1);
  if (!m_tailsElsewhere.Empty() && p.size() == static_cast<std::size_t>(m_kmers[0].K()))
    return m_tailsElsewhere.Test(first);
  const auto end = static_cast<std::int64_t>(first + p.size());
  if (memo && memo->First <= std::int64_t(first) && end <= memo->End) return true;
  TKnown known;
  const auto k = static_cast<std::size_t>(m_screenK);
  if (!m_screenOnce.Empty() && p.size() >= k) {
    const std::size_t last = first + p.size() - k;
    known = {false, m_screenOnce.AnyIn(first, last), m_screenOppositeAbsent.AnyIn(first, last)};
    if (known.OwnOnce && known.OtherAbsent) return false;
  }
  const TFound found = Answer(p, q, upper, position, known);
  if (found == TFound::OwnRepeated && memo && end > memo->End) *memo = {std::int64_t(first), end};
  return found != TFound::Nowhere;
}

TStrandIndexes::TFound TStrandIndexes::Answer(std::string_view p, std::string_view q, bool upper,
                                              std::int64_t position, const TKnown& known) const {
  const std::string_view own = upper ? p : q;
  const std::string_view other = upper ? q : p;
  const TQuery ownQuery(own, upper, m_mirrored);
  const TQuery otherQuery(other, !upper, m_mirrored);
  std::int64_t ownSite = 0;
  std::int64_t otherSite = 0;
  // -1: more than one site. A self-complementary primer also reads on the other strand at its own
  // place: that is no new site.
  const auto found = [position](std::int64_t ownSite, std::int64_t otherSite) {
    if (ownSite < 0) return TFound::OwnRepeated;
    return otherSite < 0 || (otherSite > 0 && otherSite != position) ? TFound::Elsewhere : TFound::Nowhere;
  };
  if (m_kmers[ownQuery.Which()].Lookup(ownQuery.Text(), ownSite) &&
      m_kmers[otherQuery.Which()].Lookup(otherQuery.Text(), otherSite)) {
    return found(ownSite, otherSite);
  }
  if (known.Screen && ProvedUnique(ownQuery, otherQuery)) return TFound::Nowhere;
  if (!m_indexed) {  // no index for this pattern: scan (not reached by the candidates of a search)
    const TOccurrence ownFound = ScanOccurrence(upper ? m_strands->Sequence() : m_strands->Complement(), own);
    const TOccurrence otherFound =
        ScanOccurrence(upper ? m_strands->Complement() : m_strands->Sequence(), other);
    const auto site = [](const TOccurrence& o) { return o.First == o.Last ? o.First : -1; };
    return found(site(ownFound), site(otherFound));
  }
  if (!known.OwnOnce && m_suffixes[ownQuery.Which()].OccursMoreThanOnce(ownQuery.Text()))
    return TFound::OwnRepeated;
  if (known.OtherAbsent) return TFound::Nowhere;
  return found(1, m_suffixes[otherQuery.Which()].Site(otherQuery.Text()));
}

bool TStrandIndexes::ProvedUnique(const TQuery& own, const TQuery& other) const {
  constexpr std::size_t kLongest = 128;
  if (own.Text().size() > kLongest || other.Text().size() > kLongest) return false;
  std::uint8_t counts[kLongest];
  const auto windows = [this](const TQuery& query, std::uint8_t* counts) {
    const TKmerPresence& screen = m_screens[query.Which()];
    return screen.Windows(query.Text(), counts) ? query.Text().size() - std::size_t(screen.K()) + 1 : 0;
  };
  const std::size_t ownWindows = windows(own, counts);
  if (std::find(counts, counts + ownWindows, 1) == counts + ownWindows) return false;
  const std::size_t otherWindows = windows(other, counts);
  return std::find(counts, counts + otherWindows, 0) != counts + otherWindows;
}

}  // namespace vardelo
