#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dimers.h"
#include "core/nucleotides.h"
#include "search/pairfilters.h"
#include "search/primerpairlist.h"
#include "searchtestsupport.h"

namespace vardelo {
namespace {

TPrimerRecord Upper(std::int32_t position, std::int32_t length, float tm, float gc,
                    std::string sequence = "ACTGACTGACTGACTGACTG") {
  TPrimerRecord r;
  r.sequence = sequence.substr(0, length);
  r.reversed = Reverse(r.sequence);
  r.position = position;
  r.length = length;
  r.tm = tm;
  r.gc = gc;
  return r;
}

// A lower record holds the primer 3'->5' as `sequence`.
TPrimerRecord Lower(std::int32_t position, std::int32_t length, float tm, float gc,
                    std::string primer53 = "TTGACTGACTGACTGACTGA") {
  TPrimerRecord r = Upper(position, length, tm, gc, Reverse(primer53.substr(0, length)));
  return r;
}

struct TPairCase {
  const char* name;
  void (*apply)(TSearchSnapshot&);
  TPrimerRecord upper;
  TPrimerRecord lower;
  bool customFixed;
  std::int64_t TSearchCounters::*dropCounter;  // nullptr: accepted
};

// Each pair filter at its boundary, and the order in which they are asked: only the first failure
// counts.
TEST(PairFilters, BoundariesAndOrder) {
  const TPairCase cases[] = {
      {"product equal to the minimum is dropped",
       [](auto& p) { p.CBMinPCRLengthChecked = true, p.PCRLowestLength = 300; }, Upper(100, 20, 60, 50),
       Lower(380, 20, 60, 50), false, &TSearchCounters::ProductShorter},
      {"product one above the minimum passes",
       [](auto& p) { p.CBMinPCRLengthChecked = true, p.PCRLowestLength = 299; }, Upper(100, 20, 60, 50),
       Lower(380, 20, 60, 50), false, nullptr},
      {"without the minimum check overlapping primers are dropped", [](auto&) {}, Upper(100, 20, 60, 50),
       Lower(110, 10, 60, 50), false, &TSearchCounters::ProductShorter},
      {"abutting primers are dropped too", [](auto&) {}, Upper(100, 20, 60, 50), Lower(120, 20, 60, 50),
       false, &TSearchCounters::ProductShorter},
      {"a custom fixed primer skips the overlap test", [](auto&) {}, Upper(100, 20, 60, 50),
       Lower(-1, 10, 60, 50), true, nullptr},
      {"product equal to the maximum is dropped",
       [](auto& p) { p.CBMaxPCRLengthChecked = true, p.PCRHighestLength = 300; }, Upper(100, 20, 60, 50),
       Lower(380, 20, 60, 50), false, &TSearchCounters::ProductLonger},
      {"product one below the maximum passes",
       [](auto& p) { p.CBMaxPCRLengthChecked = true, p.PCRHighestLength = 301; }, Upper(100, 20, 60, 50),
       Lower(380, 20, 60, 50), false, nullptr},
      {"Tm difference equal to the limit passes", [](auto& p) { p.PCRPrimersTmDifference = 4; },
       Upper(100, 20, 60.5F, 50), Lower(380, 20, 56.5F, 50), false, nullptr},
      {"Tm difference above the limit", [](auto& p) { p.PCRPrimersTmDifference = 3.9F; },
       Upper(100, 20, 60.5F, 50), Lower(380, 20, 56.5F, 50), false, &TSearchCounters::TmDifference},
      {"GC difference equal to the limit passes",
       [](auto& p) { p.CBGCDifferenceChecked = true, p.PCRPrimersGCDifference = 10; }, Upper(100, 20, 60, 50),
       Lower(380, 20, 60, 40), false, nullptr},
      {"GC difference above the limit",
       [](auto& p) { p.CBGCDifferenceChecked = true, p.PCRPrimersGCDifference = 9; }, Upper(100, 20, 60, 50),
       Lower(380, 20, 60, 40), false, &TSearchCounters::GCDifference},
      {"length difference equal to the limit passes",
       [](auto& p) { p.CBLengthDifferenceChecked = true, p.PCRPrimersLengthDifference = 3; },
       Upper(100, 17, 60, 50), Lower(380, 20, 60, 50), false, nullptr},
      {"length difference above the limit",
       [](auto& p) { p.CBLengthDifferenceChecked = true, p.PCRPrimersLengthDifference = 2; },
       Upper(100, 17, 60, 50), Lower(380, 20, 60, 50), false, &TSearchCounters::LengthDifference},
      {"product is asked before the Tm difference",
       [](auto& p) {
         p.CBMinPCRLengthChecked = true, p.PCRLowestLength = 1000, p.PCRPrimersTmDifference = 0;
       },
       Upper(100, 20, 60, 50), Lower(380, 20, 50, 50), false, &TSearchCounters::ProductShorter},
      {"GC difference is asked before the length difference",
       [](auto& p) {
         p.CBGCDifferenceChecked = true, p.PCRPrimersGCDifference = 1, p.CBLengthDifferenceChecked = true,
         p.PCRPrimersLengthDifference = 0;
       },
       Upper(100, 17, 60, 50), Lower(380, 20, 60, 40), false, &TSearchCounters::GCDifference},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TSearchSnapshot params = testing::OpenParams(10, 30);
    c.apply(params);
    TSearchCounters counters;
    EXPECT_EQ(PassesPairFilters(params, c.customFixed, c.upper, c.lower, counters), c.dropCounter == nullptr);
    TSearchCounters expected;
    if (c.dropCounter != nullptr) expected.*c.dropCounter = 1;
    EXPECT_EQ(counters, expected);
  }
}

// Cross-annealing: the tail tests run in both directions and count together; the whole-primer test
// comes last and counts apart.
TEST(PairFilters, CrossAnnealing) {
  // The upper primer's 3' tail pairs with the lower primer's 3' end.
  const std::string upper53 = "ACGTTCAGTCAGGAATTCCG";
  const std::string lower53 = "TTAGCAGCTCGGAATTCCTG";
  const TPrimerRecord u = Upper(100, 20, 60, 50, upper53);
  const TPrimerRecord l = Lower(380, 20, 60, 50, lower53);
  const float tailDG = std::min(QuickDimerDeltaG(upper53.substr(13), l.sequence, -1e9F),
                                QuickDimerDeltaG(lower53.substr(13), u.reversed, -1e9F));
  const float wholeDG = QuickDimerDeltaG(u.sequence, l.sequence, -1e9F);
  ASSERT_LT(tailDG, -1);
  struct TCase {
    const char* name;
    bool tail;
    float tailLimit;
    bool whole;
    float wholeLimit;
    std::int64_t TSearchCounters::*dropCounter;
  };
  const TCase cases[] = {
      {"tail energy equal to the limit passes", true, tailDG, false, 0, nullptr},
      {"tail energy below the limit", true, tailDG + 0.05F, false, 0, &TSearchCounters::TailAnnealing},
      {"whole energy equal to the limit passes", false, 0, true, wholeDG, nullptr},
      {"whole energy below the limit", false, 0, true, wholeDG + 0.05F, &TSearchCounters::Annealing},
      {"the tail test comes first", true, tailDG + 0.05F, true, wholeDG + 0.05F,
       &TSearchCounters::TailAnnealing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TSearchSnapshot params = testing::OpenParams(10, 30);
    params.CBLowestAcceptedTaildGChecked = c.tail;
    params.PrimerLowestAnnealingTaildG = c.tailLimit;
    params.PrimerTaildGLength = 7;
    params.CBLowestAccepteddGChecked = c.whole;
    params.PrimerLowestAnnealingdG = c.wholeLimit;
    TSearchCounters counters;
    EXPECT_EQ(PassesPairFilters(params, false, u, l, counters), c.dropCounter == nullptr);
    TSearchCounters expected;
    if (c.dropCounter != nullptr) expected.*c.dropCounter = 1;
    EXPECT_EQ(counters, expected);
  }
}

std::unique_ptr<TPrimerPair> MakePair(std::int32_t product, std::int32_t upperLength, float tmDifference) {
  auto pair = std::make_unique<TPrimerPair>();
  pair->productLength = product;
  pair->upper.length = upperLength;
  pair->tmDifference = tmDifference;
  return pair;
}

std::vector<std::int32_t> Serials(const TPrimerPairList& list) {
  std::vector<std::int32_t> serials;
  for (std::int64_t i = 0; i < list.Count(); ++i) serials.push_back(list.Pair(i)->serial);
  return serials;
}

// The direction flag alternates on every sort whatever the key, survives Clear, and serials stay
// with their pairs.
TEST(PrimerPairList, SortDirectionAlternates) {
  TPrimerPairList list;
  list.Append(MakePair(300, 20, 1.5F));
  list.Append(MakePair(-1, 18, 0.5F));
  list.Append(MakePair(500, 22, 2.5F));
  list.SortPairs(TPairSortKey::psProductLength);
  EXPECT_EQ(Serials(list), (std::vector<std::int32_t>{2, 0, 1}));
  list.SortPairs(TPairSortKey::psProductLength);
  EXPECT_EQ(Serials(list), (std::vector<std::int32_t>{1, 0, 2}));
  list.SortPairs(TPairSortKey::psUpperLength);
  EXPECT_EQ(Serials(list), (std::vector<std::int32_t>{2, 0, 1}));
  list.SortPairs(TPairSortKey::psTmDifference);
  EXPECT_EQ(Serials(list), (std::vector<std::int32_t>{1, 0, 2}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(list.NextSortAscending());
  // A new pair takes the count as its serial.
  EXPECT_EQ(list.Append(MakePair(1, 1, 1)), 0);
}

TEST(PrimerPairList, LowerPositionSortsByFivePrimeEnd) {
  TPrimerPairList list;
  for (const auto& [position, length] : {std::pair{100, 30}, std::pair{110, 18}, std::pair{105, 20}}) {
    auto pair = std::make_unique<TPrimerPair>();
    pair->lower.position = position;
    pair->lower.length = length;
    list.Append(std::move(pair));
  }
  list.SortPairs(TPairSortKey::psLowerPosition);  // 5' ends 129, 127, 124
  EXPECT_EQ(Serials(list), (std::vector<std::int32_t>{0, 1, 2}));
}

// An index outside the list changes nothing and raises nothing.
TEST(PrimerPairList, DeletePairOutsideIsIgnored) {
  TPrimerPairList list;
  list.Append(MakePair(300, 20, 1));
  list.Append(MakePair(400, 20, 1));
  list.DeletePair(2);
  list.DeletePair(-1);
  EXPECT_EQ(list.Count(), 2);
  list.DeletePair(0);
  EXPECT_EQ(Serials(list), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(list.Pair(1), nullptr);
}

}  // namespace
}  // namespace vardelo
