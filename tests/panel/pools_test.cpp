#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "panel/panelplan.h"
#include "panel/poolassignment.h"
#include "panel/primertable.h"

namespace vardelo {
namespace {

struct TEdge {
  int a;
  int b;
};

TPoolProblem Problem(int count, const std::vector<TEdge>& apart,
                     const std::vector<std::pair<TEdge, int>>& levels = {}) {
  TPoolProblem problem;
  problem.pairCount = count;
  problem.apart.resize(std::size_t(count));
  problem.level.assign(std::size_t(count * count), 0);
  for (int k = 0; k < count; ++k) problem.names.push_back(std::string(1, char('A' + k)));
  for (const TEdge& e : apart) {
    problem.apart[std::size_t(e.a)].push_back(e.b);
    problem.apart[std::size_t(e.b)].push_back(e.a);
  }
  for (const auto& [e, level] : levels) {
    problem.level[std::size_t(e.a * count + e.b)] = std::uint16_t(level);
    problem.level[std::size_t(e.b * count + e.a)] = std::uint16_t(level);
  }
  return problem;
}

TPoolOptions Options(int pools, int maxPoolSize = 0, std::vector<int> pins = {}) {
  TPoolOptions options;
  options.pools = pools;
  options.maxPoolSize = maxPoolSize;
  options.pins = std::move(pins);
  return options;
}

TEST(PoolAssignmentTest, ThreePairFixtures) {
  // A conflict between A and B forces a second pool; C joins either.
  const TPoolResult split = AssignPools(Problem(3, {{0, 1}}), Options(0));
  ASSERT_TRUE(split.error.empty()) << split.error;
  EXPECT_EQ(split.poolCount, 2);
  EXPECT_NE(split.pool[0], split.pool[1]);

  // A pinned pair stays where it is pinned; its partner in conflict goes elsewhere.
  const TPoolResult pinned = AssignPools(Problem(3, {{0, 1}}), Options(2, 0, {0, 2, 0}));
  ASSERT_TRUE(pinned.error.empty()) << pinned.error;
  EXPECT_EQ(pinned.pool[1], 2);
  EXPECT_EQ(pinned.pool[0], 1);

  // Three pairs cannot go into one pool of two: the message names them.
  const TPoolResult tooSmall = AssignPools(Problem(3, {}), Options(1, 2));
  EXPECT_TRUE(tooSmall.pool.empty());
  EXPECT_EQ(tooSmall.error, "the 3 pairs A, B and C do not fit into 1 pool of at most 2 pairs");

  // Three pairs that must all be apart cannot go into two pools.
  const TPoolResult triangle = AssignPools(Problem(3, {{0, 1}, {1, 2}, {0, 2}}), Options(2));
  EXPECT_EQ(triangle.error,
            "pairs A, B and C must not share a pool with one another, so 2 pools cannot hold them");

  const TPoolResult pinsTooMany = AssignPools(Problem(3, {}), Options(2, 1, {1, 1, 0}));
  EXPECT_EQ(pinsTooMany.error, "pairs A and B are pinned to pool 1, more than the maximum pool size of 1");
}

TEST(PoolAssignmentTest, MaximumPoolSizeOpensPools) {
  const TPoolResult result = AssignPools(Problem(5, {}), Options(0, 2));
  ASSERT_TRUE(result.error.empty());
  EXPECT_EQ(result.poolCount, 3);
  for (int p = 1; p <= 3; ++p) EXPECT_LE(std::count(result.pool.begin(), result.pool.end(), p), 2);
}

// The lowest worst level of any assignment into `pools` pools, by trying them all.
int BruteForceWorst(const TPoolProblem& problem, int pools) {
  const int n = problem.pairCount;
  int best = 1 << 30;
  std::vector<int> pool(std::size_t(n), 0);
  for (long code = 0; code < long(std::pow(pools, n)); ++code) {
    long rest = code;
    for (int k = 0; k < n; ++k, rest /= pools) pool[std::size_t(k)] = int(rest % pools);
    int worst = 0;
    bool apart = true;
    for (int a = 0; a < n; ++a) {
      for (int b = a + 1; b < n; ++b) {
        if (pool[std::size_t(a)] != pool[std::size_t(b)]) continue;
        worst = std::max(worst, int(problem.Level(a, b)));
        const auto& partners = problem.apart[std::size_t(a)];
        apart = apart && std::find(partners.begin(), partners.end(), b) == partners.end();
      }
    }
    if (apart) best = std::min(best, worst);
  }
  return best;
}

int WorstLevel(const TPoolProblem& problem, const std::vector<int>& pool) {
  int worst = 0;
  for (int a = 0; a < problem.pairCount; ++a) {
    for (int b = a + 1; b < problem.pairCount; ++b) {
      if (pool[std::size_t(a)] == pool[std::size_t(b)]) worst = std::max(worst, int(problem.Level(a, b)));
    }
  }
  return worst;
}

TPoolProblem RandomProblem(int count, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<TEdge> apart;
  std::vector<std::pair<TEdge, int>> levels;
  for (int a = 0; a < count; ++a) {
    for (int b = a + 1; b < count; ++b) {
      levels.push_back({{a, b}, int(random() % 120)});
      if (random() % 12 == 0) apart.push_back({a, b});
    }
  }
  return Problem(count, apart, levels);
}

TEST(PoolAssignmentTest, FixedPoolsReachTheLowestWorstLevel) {
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    const TPoolProblem problem = RandomProblem(8, seed);
    for (const int pools : {2, 3}) {
      const TPoolResult result = AssignPools(problem, Options(pools));
      ASSERT_TRUE(result.error.empty()) << result.error;
      EXPECT_EQ(WorstLevel(problem, result.pool), BruteForceWorst(problem, pools));
    }
  }
}

TEST(PoolAssignmentTest, SameSeedGivesTheSamePools) {
  const TPoolProblem problem = RandomProblem(60, 11);
  TPoolOptions options = Options(3);
  options.seed = 42;
  const TPoolResult first = AssignPools(problem, options);
  const TPoolResult second = AssignPools(problem, options);
  ASSERT_TRUE(first.error.empty());
  EXPECT_EQ(first.pool, second.pool);
  EXPECT_EQ(AssignPools(problem, Options(0)).pool, AssignPools(problem, Options(0)).pool);
}

// A tiled scheme: each amplicon overlaps its neighbours, so neighbours never share a pool.
TEST(PoolAssignmentTest, OverlappingAmpliconsNeverSharePool) {
  std::string bed;
  const std::vector<std::string> sequences = {"TATAACATCACAGGCGTGCC", "AATTAAACTACAGGCACGCC",
                                              "GCTGCGCCTACACTCAACCA", "GGCGCAGCATATCAATCATC"};
  for (int k = 0; k < 8; ++k) {
    const std::string start = std::to_string(k * 300);
    const std::string end = std::to_string(k * 300 + 400);
    const std::string name = "amp" + std::to_string(k);
    bed += "chr\t" + start + "\t" + std::to_string(k * 300 + 20) + "\t" + name + "_LEFT\t1\t+\t" +
           sequences[std::size_t(k % 4)] + "\n";
    bed += "chr\t" + std::to_string(k * 300 + 380) + "\t" + end + "\t" + name + "_RIGHT\t1\t-\t" +
           sequences[std::size_t((k + 1) % 4)] + "\n";
  }
  const TPrimerSet set = PairPrimers(ReadPrimerBed(bed));
  const std::vector<THardConflict> hard = OverlappingAmplicons(set);
  ASSERT_EQ(hard.size(), 7u);
  const TPanelPrimers primers = ListPrimers(set);
  const TCrossDimerMatrix matrix(primers.sequences, DuplexEnergiesAt(37, TTmConditions{}), 1);
  for (const int pools : {0, 2, 3}) {
    SCOPED_TRACE(pools);
    const TPoolResult result = AssignPools(
        BuildPoolProblem(set, primers, matrix, hard, TDimerThresholds{}, pools == 0), Options(pools));
    ASSERT_TRUE(result.error.empty()) << result.error;
    for (const THardConflict& c : hard)
      EXPECT_NE(result.pool[std::size_t(c.pairA)], result.pool[std::size_t(c.pairB)]);
  }
  // Three amplicons over one stretch cannot be split into two pools.
  const TPrimerSet stacked =
      PairPrimers(ReadPrimerBed("chr\t0\t20\tx_LEFT\t1\t+\tACGT\nchr\t380\t400\tx_RIGHT\t1\t-\tACGT\n"
                                "chr\t10\t30\ty_LEFT\t1\t+\tACGT\nchr\t390\t410\ty_RIGHT\t1\t-\tACGT\n"
                                "chr\t20\t40\tz_LEFT\t1\t+\tACGT\nchr\t400\t420\tz_RIGHT\t1\t-\tACGT\n"));
  const TPanelPrimers stackedPrimers = ListPrimers(stacked);
  const TCrossDimerMatrix stackedMatrix(stackedPrimers.sequences, DuplexEnergiesAt(37, TTmConditions{}), 1);
  const TPoolResult impossible =
      AssignPools(BuildPoolProblem(stacked, stackedPrimers, stackedMatrix, OverlappingAmplicons(stacked),
                                   TDimerThresholds{}, false),
                  Options(2));
  EXPECT_EQ(impossible.error,
            "pairs x, y and z must not share a pool with one another, so 2 pools cannot hold them");
}

}  // namespace
}  // namespace vardelo
