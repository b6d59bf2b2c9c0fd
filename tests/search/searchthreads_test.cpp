// The search thread against the window's thread: what the window may touch while a search runs.
// These tests matter most under ThreadSanitizer (`make test-tsan`).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "core/nucleotides.h"
#include "search/primerpairlist.h"
#include "search/primerwizard.h"
#include "search/searchrunner.h"
#include "searchtestsupport.h"

namespace vardelo {
namespace {

using testing::MakeInput;
using testing::OpenParams;
using testing::RandomBases;
using testing::TRecordingObserver;

// A torn or unsynchronised count would let the window read a pair that is not there yet. The pair
// phase pauses a little at each step so that the reads fall inside it; the pauses order nothing, so
// only the list's own synchronisation stands between the two threads.
TEST(SearchThreads, PairCountAndPairsReadWhileTheSearchAppends) {
  TPrimerPairList pairs;
  TRecordingObserver observer;
  std::atomic<bool> inPairPhase{false};
  observer.onCall = [&inPairPhase](const std::string& call) {
    if (call.find("primer pairs") != std::string::npos) inPairPhase.store(true, std::memory_order_relaxed);
    if (inPairPhase.load(std::memory_order_relaxed) && call.starts_with("step")) {
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  };
  std::atomic<bool> finished{false};
  TSearchRunner runner;
  runner.Start(
      std::make_unique<TPrimerWizard>(MakeInput(RandomBases(400, 31), OpenParams(18, 22)), pairs, &observer),
      [&finished](bool) { finished.store(true); });
  std::int64_t last = 0;
  int reads = 0;
  while (!finished.load()) {
    const std::int64_t count = pairs.Count();
    ASSERT_GE(count, last);
    last = count;
    if (count > 0) {
      const TPrimerPair* pair = pairs.Pair(count - 1);
      ASSERT_NE(pair, nullptr);
      EXPECT_EQ(pair->serial, count - 1);
      EXPECT_FALSE(pair->upper.sequence.empty());
      ++reads;
    }
  }
  runner.Wait();
  EXPECT_GT(pairs.Count(), 0);
  EXPECT_GE(pairs.Count(), last);
  EXPECT_EQ(runner.Error(), "");
  RecordProperty("reads during the search", reads);
}

// Cancel at any moment, including before the thread got going and while the runner is being
// destroyed; a second search on the same runner must wait for the first.
TEST(SearchThreads, StopAtAnyMomentAndRestart) {
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    TPrimerPairList pairs;
    std::atomic<int> finishedCalls{0};
    {
      TSearchRunner runner;
      const auto input = MakeInput(RandomBases(300, 40 + round), OpenParams(18, 22));
      runner.Start(std::make_unique<TPrimerWizard>(input, pairs, nullptr), [&](bool) { ++finishedCalls; });
      if (round % 2 == 0) runner.RequestStop();
      runner.Start(std::make_unique<TPrimerWizard>(input, pairs, nullptr), [&](bool) { ++finishedCalls; });
      if (round % 3 == 0) runner.RequestStop();
      // Leaving the block destroys the runner while its search may still run.
    }
    EXPECT_EQ(finishedCalls.load(), 2);
    EXPECT_GE(pairs.Count(), 0);
  }
}

// A stop raised before the search or while it builds its indexes ends it there: no further index
// is built and no phase runs.
TEST(SearchThreads, StopWhileIndexingBuildsNoMore) {
  auto params = OpenParams(18, 22);
  params.CBUniqPrimer = true;
  params.CBUniqTail = true;
  params.UniqTailLength = 8;
  const auto input = MakeInput(RandomBases(2'000'000, 5), params);
  TPrimerPairList pairs;
  TRecordingObserver observer;
  {
    TPrimerWizard wizard(input, pairs, &observer);
    wizard.RequestStop();
    wizard.Execute();
    EXPECT_EQ(wizard.BuiltIndexes(), 0);
  }
  // Two k-mer tables and two suffix arrays take far longer than the pause before the stop.
  TPrimerWizard wizard(input, pairs, &observer);
  std::thread search([&wizard] { wizard.Execute(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  wizard.RequestStop();
  search.join();
  EXPECT_LT(wizard.BuiltIndexes(), 4);
  EXPECT_EQ(wizard.CompletedPhases(), 0);
  EXPECT_TRUE(observer.calls.empty());
}

}  // namespace
}  // namespace vardelo
