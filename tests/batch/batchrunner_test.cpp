// The runner and the rank: a target's row depends on that target alone, whatever the threads and
// whatever its neighbours; pairs are ranked by the documented penalty.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "batch/batchoutputs.h"
#include "batch/batchrunner.h"
#include "batch/pairrank.h"
#include "batchtestsupport.h"
#include "search/primerpairlist.h"

namespace vardelo {
namespace {

using testing::RandomBases;

TBatchSearch DefaultSearch() {
  TBatchSearch search;
  search.Params.SetRangeBound(INT32_MAX);
  search.Prototype.Params = search.Params.Snapshot();
  search.Top = 3;
  return search;
}

TBatchTarget Target(std::int64_t ordinal, std::string sequence) {
  TBatchTarget target;
  target.Ordinal = ordinal;
  target.Name = target.Chrom = "t" + std::to_string(ordinal);
  target.Sequence = std::move(sequence);
  return target;
}

// What a row shows of a result.
std::string Row(const TBatchTarget& target, const TBatchResult& result) {
  return PairTableTsv({}, {target}, {result});
}

TPrimerPair Pair(float upperTm, float lowerTm, float upperGC, float lowerGC) {
  TPrimerPair pair;
  pair.upper.tm = upperTm;
  pair.lower.tm = lowerTm;
  pair.upper.gc = upperGC;
  pair.lower.gc = lowerGC;
  return pair;
}

TEST(PairPenalty, WeighsTmGCAndStableDimers) {
  TSearchSnapshot params;
  params.PrimerLowestTm = 50;
  params.PrimerHighestTm = 64;  // middle 57
  struct TCase {
    const char* what;
    TPrimerPair pair;
    float dimerDG;
    float penalty;
  };
  const TCase cases[] = {
      {"ideal", Pair(57, 57, 50, 50), -1, 0},
      {"Tm apart", Pair(56, 58, 50, 50), -1, 2 + 0.5F * 2},
      {"both off the middle", Pair(60, 60, 50, 50), -1, 0.5F * 6},
      {"G+C apart", Pair(57, 57, 40, 60), -1, 2},
      {"dimer just harmless", Pair(57, 57, 50, 50), -3, 0},
      {"stable dimer", Pair(57, 57, 50, 50), -7.5F, 4.5F},
  };
  for (const TCase& c : cases) EXPECT_NEAR(PairPenalty(c.pair, c.dimerDG, params), c.penalty, 1e-5) << c.what;
}

TEST(RankPairs, KeepsTheBestOutsideTheRegionTiesInSearchOrder) {
  TSearchSnapshot params;
  params.PrimerLowestTm = 50;
  params.PrimerHighestTm = 64;
  TPrimerPairList pairs;
  const auto add = [&](float upperTm, std::int32_t upperEnd) {
    auto pair = std::make_unique<TPrimerPair>(Pair(upperTm, 57, 50, 50));
    pair->upper.sequence = pair->upper.reversed = "ACGTACGTAC";
    pair->lower.sequence = pair->lower.reversed = "TTTTTGGGGG";
    pair->upper.length = pair->lower.length = 10;
    pair->upper.position = upperEnd - 9;
    pair->lower.position = 400;
    pairs.Append(std::move(pair));
  };
  add(58, 90);   // serial 0: penalty 1.5
  add(57, 150);  // serial 1: best, but reaches into the region
  add(56, 90);   // serial 2: 1.5, after serial 0
  add(59, 99);   // serial 3: 3
  TBatchTarget target;
  target.RegionStart = 100;
  target.RegionStop = 300;
  const std::vector<TRankedPair> best = RankPairs(pairs, params, 2, target);
  ASSERT_EQ(best.size(), 2U);
  EXPECT_EQ(best[0].Pair.serial, 0);
  EXPECT_EQ(best[1].Pair.serial, 2);
  EXPECT_EQ(RankPairs(pairs, params, 10, TBatchTarget{}).front().Pair.serial, 1);
}

class BatchRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (std::int64_t k = 0; k < 6; ++k)
      targets.push_back(Target(k, RandomBases(900, 10 + std::uint32_t(k))));
    targets[2].Sequence = std::string(900, 'N');  // nothing to search
    targets[4].Sequence.resize(200);              // below the product minimum
  }

  std::vector<TBatchResult> Run(const std::vector<TBatchTarget>& list, int threads) {
    std::vector<TBatchResult> results;
    TBatchRunner runner;
    EXPECT_TRUE(runner.Run(search, list, threads, results, {}));
    return results;
  }

  TBatchSearch search = DefaultSearch();
  std::vector<TBatchTarget> targets;
};

TEST_F(BatchRunnerTest, RowsDoNotDependOnThreadsNeighboursOrPoison) {
  const std::vector<TBatchResult> one = Run(targets, 1);
  EXPECT_EQ(one[0].Status, "ok");
  EXPECT_EQ(one[2].Status, "no_pairs");
  EXPECT_EQ(one[4].Status, "too_short");
  const std::vector<TBatchResult> two = Run(targets, 2);
  std::vector<TBatchTarget> poisoned = targets;
  TBatchTarget poison = Target(99, RandomBases(900, 99));
  poison.Problem = "bad_region";
  poisoned.insert(poisoned.begin() + 3, poison);
  const std::vector<TBatchResult> withPoison = Run(poisoned, 2);
  EXPECT_EQ(withPoison[3].Status, "error:bad_region");
  TBatchRunner alone;
  for (std::size_t k = 0; k < targets.size(); ++k) {
    const std::string row = Row(targets[k], one[k]);
    EXPECT_EQ(Row(targets[k], two[k]), row) << k;
    EXPECT_EQ(Row(targets[k], withPoison[k < 3 ? k : k + 1]), row) << k;
    EXPECT_EQ(Row(targets[k], alone.RunTarget(search, targets[k])), row) << k;
  }
}

// A region keeps both primers outside it, and product bounds narrow the parameters' own.
TEST_F(BatchRunnerTest, RegionAndProductBoundsNarrowTheSearch) {
  TBatchTarget target = targets[0];
  target.RegionStart = 300;
  target.RegionStop = 450;
  target.ProductMin = 400;
  target.ProductMax = 500;
  search.Top = 50;
  const TBatchResult result = TBatchRunner().RunTarget(search, target);
  ASSERT_EQ(result.Status, "ok");
  for (const TRankedPair& ranked : result.Pairs) {
    const TPrimerPair& pair = ranked.Pair;
    EXPECT_LT(pair.upper.position + pair.upper.length - 1, 300);
    EXPECT_GT(pair.lower.position, 450);
    EXPECT_GE(pair.productLength, 400);
    EXPECT_LE(pair.productLength, 500);
  }
}

TEST_F(BatchRunnerTest, PollStopsTheRun) {
  for (int copy = 0; copy < 20; ++copy) targets.push_back(Target(10 + copy, RandomBases(3000, 50 + copy)));
  std::vector<TBatchResult> results;
  TBatchRunner runner;
  EXPECT_FALSE(runner.Run(search, targets, 2, results, [](std::int64_t) { return false; }));
}

}  // namespace
}  // namespace vardelo
