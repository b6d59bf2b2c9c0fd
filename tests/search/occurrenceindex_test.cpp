#include "search/occurrenceindex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/nucleotides.h"
#include "search/kmertable.h"

namespace vardelo {
namespace {

struct TOccurrenceCase {
  const char* name;
  const char* strand;
  const char* pattern;
  std::int64_t first;
  std::int64_t last;
};

TEST(OccurrenceIndex, AgreesWithScanOnHandPickedCases) {
  const TOccurrenceCase cases[] = {
      {"absent", "ACGTACGT", "GGG", 0, 0},
      {"single", "ACGTTGCA", "GTTG", 3, 3},
      {"twice apart", "ACGTAAACGT", "ACGT", 1, 7},
      {"overlapping run", "TAAAAT", "AAA", 2, 3},
      {"overlapping period two", "GATATAG", "ATA", 2, 4},
      {"lower-case strand", "acgtTTacgt", "ACGT", 1, 7},
      {"lower-case pattern", "ACGTTTACGT", "acgt", 1, 7},
      {"pattern at the very end", "CCCCAG", "AG", 5, 5},
      {"pattern longer than strand", "ACG", "ACGT", 0, 0},
      {"masked bases never match", "ACNNACGT", "ACG", 5, 5},
      {"empty pattern", "ACGT", "", 0, 0},
      {"empty strand", "", "A", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TOccurrenceIndex index(c.strand);
    const TOccurrence scanned = ScanOccurrence(c.strand, c.pattern);
    EXPECT_EQ(scanned.First, c.first);
    EXPECT_EQ(scanned.Last, c.last);
    const TOccurrence found = index.Find(c.pattern);
    EXPECT_EQ(found.First, c.first);
    EXPECT_EQ(found.Last, c.last);
    EXPECT_EQ(index.OccursMoreThanOnce(c.pattern), c.first != c.last);
  }
}

// The index must take the same keep/drop decision as a plain scan for every primer-like query,
// including overlapping repeats and queries taken from the other strand.
TEST(OccurrenceIndex, AgreesWithScanOnRandomSequencesWithPlantedRepeats) {
  std::mt19937 random(20240611);
  const std::string bases = "ACGT";
  for (int round = 0; round < 40; ++round) {
    // Every fifth strand is long enough for the index to narrow its searches by k-mer buckets, and
    // written in three bases only, so that many k-mers have no bucket.
    const bool bucketed = round % 5 == 4;
    std::string sequence(bucketed ? 4096 + round * 300 : 300 + round * 7, 'A');
    std::uniform_int_distribution<int> base(0, bucketed ? 2 : 3);
    for (char& c : sequence) c = bases[base(random)];
    // Plant a copy of a stretch elsewhere, a tandem repeat (overlapping copies), a masked run and a
    // lower-case stretch.
    std::uniform_int_distribution<int> where(0, static_cast<int>(sequence.size()) - 40);
    sequence.replace(where(random), 20, sequence.substr(where(random), 20));
    const int tandem = where(random);
    for (int i = 0; i < 24; ++i) sequence[tandem + i] = "CAG"[i % 3];
    sequence.replace(where(random), 6, "NNNNNN");
    const int lower = where(random);
    for (int i = 0; i < 15; ++i) sequence[lower + i] = static_cast<char>(sequence[lower + i] + 32);
    const std::string complement = ComplementBases(sequence);
    const TOccurrenceIndex sequenceIndex(sequence);
    const TOccurrenceIndex complementIndex(complement);

    for (int query = 0; query < 200; ++query) {
      const int length = std::uniform_int_distribution<int>(3, 25)(random);
      const int start =
          std::uniform_int_distribution<int>(0, static_cast<int>(sequence.size()) - length)(random);
      const std::string own = sequence.substr(start, length);
      const std::string other = complement.substr(start, length);
      const std::string reversed = Reverse(own);
      for (const std::string& pattern : {own, other, reversed}) {
        for (const bool onSequence : {true, false}) {
          const TOccurrenceIndex& index = onSequence ? sequenceIndex : complementIndex;
          const TOccurrence scanned = ScanOccurrence(onSequence ? sequence : complement, pattern);
          ASSERT_EQ(index.OccursMoreThanOnce(pattern), scanned.First != scanned.Last) << pattern;
          const TOccurrence found = index.Find(pattern);
          ASSERT_EQ(found.First, scanned.First) << pattern;
          ASSERT_EQ(found.Last, scanned.Last) << pattern;
          ASSERT_EQ(index.Site(pattern), scanned.First == scanned.Last ? scanned.First : -1) << pattern;
        }
      }
    }
  }
}

// The k-mer table must give the answer of a plain scan for every pattern of k bases: catches windows
// across masked or other letters being entered, case folding, the strand's last window, and the
// single-site position being off by one.
TEST(KmerTable, AgreesWithScanForEveryShortPattern) {
  std::mt19937 random(20240612);
  for (int round = 0; round < 40; ++round) {
    const int k = round < 32 ? 1 + round % TKmerTable::kLongestK : 13 + round % 4;
    std::string strand(std::size_t(20 + round * 23), 'A');
    for (char& c : strand) c = "ACGTACGTACGTacgtNR"[random() % 18];
    if (round % 4 == 0) strand.replace(strand.size() / 3, k, strand.substr(0, k));  // a planted copy
    if (round >= 32) {
      // Few k-mers sharing their first bases: crowded buckets of the sorted table, many repeated.
      strand.clear();
      while (strand.size() < 600)
        strand += std::string("ACGTTGCAAC") + "ACGTGT"[random() % 6] + "GT"[random() % 2];
    }
    const TKmerTable table(strand, k);
    ASSERT_EQ(table.K(), k);
    // Every window of the strand, then random patterns (mostly absent for larger k).
    std::vector<std::string> patterns;
    for (std::size_t i = 0; i + k <= strand.size(); ++i) patterns.push_back(strand.substr(i, k));
    for (int extra = 0; extra < 50; ++extra) {
      std::string pattern(std::size_t(k), 'A');
      for (char& c : pattern) c = "ACGTacgt"[random() % 8];
      patterns.push_back(pattern);
    }
    for (const std::string& pattern : patterns) {
      std::int64_t site = 99;
      const bool answered = table.Lookup(pattern, site);
      const bool plain = pattern.find_first_not_of("ACGTacgt") == std::string::npos;
      ASSERT_EQ(answered, plain) << pattern;
      if (!plain) continue;
      const TOccurrence scanned = ScanOccurrence(strand, pattern);
      ASSERT_EQ(site, scanned.First != scanned.Last ? -1 : scanned.First) << pattern << " k " << k;
    }
    std::int64_t site = 99;
    EXPECT_FALSE(table.Lookup(strand.substr(0, k - 1), site));
    EXPECT_EQ(site, 99);
  }
  std::int64_t site = 99;
  EXPECT_TRUE(TKmerTable("", 3).Lookup("ACG", site));
  EXPECT_EQ(site, 0);
  EXPECT_FALSE(TKmerTable().Lookup("", site));
}

// A stop raised before or while an index is built leaves it empty; the k-mer table notices it
// within one interval of bases instead of running the strand to its end.
TEST(IndexBuilding, StopsWhenAsked) {
  std::mt19937 random(7);
  std::string strand(3 * TKmerTable::kStopInterval + 5, 'A');
  for (char& c : strand) c = "ACGT"[random() % 4];
  int calls = 0;
  const auto stopAtCall = [&calls](int n) { return [&calls, n] { return ++calls >= n; }; };
  // Asked before the table and after each interval: 1 + 3 times when never stopped.
  for (int stopAt : {1, 2, 3, 5}) {
    SCOPED_TRACE(stopAt);
    calls = 0;
    const TKmerTable table(strand, 8, stopAtCall(stopAt));
    std::int64_t site = 99;
    EXPECT_EQ(calls, std::min(stopAt, 4));
    EXPECT_EQ(table.K(), stopAt <= 4 ? 0 : 8);
    EXPECT_EQ(table.Lookup(strand.substr(100, 8), site), stopAt > 4);
  }
  // Asked before the copy, before the sort and after it.
  const std::string shortStrand = strand.substr(0, 1000);
  for (int stopAt : {1, 2, 3, 4}) {
    SCOPED_TRACE(stopAt);
    calls = 0;
    const TOccurrenceIndex index(shortStrand, stopAtCall(stopAt));
    EXPECT_EQ(calls, std::min(stopAt, 3));
    EXPECT_EQ(index.Size(), stopAt <= 3 ? 0 : 1000);
    EXPECT_EQ(index.Count(shortStrand.substr(100, 30)), stopAt <= 3 ? 0 : 1);
  }
}

}  // namespace
}  // namespace vardelo
