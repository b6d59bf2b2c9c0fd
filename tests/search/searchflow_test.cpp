#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <new>
#include <random>
#include <stdexcept>
#include <string>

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
using testing::TSearchRun;

// Progress: a heading per phase with its range, one step per ten start positions (per upper candidate
// in the pair phase), the end line, then the log block.
TEST(SearchFlow, ProgressAndLogCalls) {
  auto params = OpenParams(10, 10);
  params.CBMinPCRLengthChecked = true;
  params.PCRLowestLength = 1;
  auto input = MakeInput(RandomBases(36, 3), params);
  input.Params.PCRStop = 36;  // upper 1..25, lower 2..26
  TSearchRun run(std::move(input));
  const std::vector<std::string> expectedStart = {"start 25 => Searching for Upper primers...",
                                                  "step     9 found!",
                                                  "step     19 found!",
                                                  "end     25 found!",
                                                  "log 0",
                                                  "start 25 => Searching for Lower primers...",
                                                  "step     8 found!",
                                                  "step     18 found!",
                                                  "end     25 found!",
                                                  "log 1",
                                                  "start 250 => Searching for primer pairs..."};
  ASSERT_GT(run.observer.calls.size(), expectedStart.size());
  EXPECT_EQ(std::vector<std::string>(run.observer.calls.begin(), run.observer.calls.begin() + 11),
            expectedStart);
  // 25 upper candidates, each followed by one step; then the end line and the log block.
  EXPECT_EQ(run.observer.calls.size(), 11U + 25U + 2U);
  EXPECT_EQ(run.observer.calls.back(), "log 2");
  EXPECT_EQ(run.wizard->Regions().LowerFirst, 2);
  EXPECT_EQ(run.wizard->Regions().LowerLast, 26);
}

// The count limits end a phase as soon as that many are accepted and are reported with the block.
TEST(SearchFlow, CountLimitsStopEachPhase) {
  auto params = OpenParams(18, 22);
  params.RBBothPrimersChecked = false;
  params.PCRUpperStart = 1;
  params.PCRUpperStop = 500;
  params.PCRLowerStart = 1000;
  params.PCRLowerStop = 1900;
  auto input = MakeInput(RandomBases(2000, 5), params);
  input.PrimerCountLimit = 100;
  input.PrimerPairCountLimit = 150;
  TSearchRun run(std::move(input));
  EXPECT_EQ(run.wizard->UpperCandidates().size(), 100U);
  EXPECT_EQ(run.wizard->LowerCandidates().size(), 100U);
  EXPECT_EQ(run.Counters(TSearchPhase::Upper).Accepted, 100);
  EXPECT_EQ(run.pairs.Count(), 150);
  EXPECT_EQ(run.Counters(TSearchPhase::Pairs).Accepted, 150);
  EXPECT_EQ(run.Counters(TSearchPhase::Pairs).TotalActual, 100 * 100);
  ASSERT_EQ(run.observer.reports.size(), 3U);
  EXPECT_EQ(run.observer.reports[0].CountLimit, 100);
  EXPECT_EQ(run.observer.reports[2].CountLimit, 150);
  // Serials follow acceptance order.
  EXPECT_EQ(run.pairs.Pair(149)->serial, 149);
}

// A fixed primer's phase yields exactly that primer, unfiltered, with totals and accepted 1.
TEST(SearchFlow, LocatedFixedUpperPrimer) {
  const std::string sequence = RandomBases(600, 11);
  auto params = OpenParams(18, 22);
  params.CBMeltingTempChecked = true;  // nothing can pass: the fixed primer still does
  params.PrimerLowestTm = params.PrimerHighestTm = 1;
  auto input = MakeInput(sequence, params);
  input.FixedKind = TFixedPrimerKind::Upper;
  input.Fixed.sequence = sequence.substr(4, 20);
  input.Fixed.position = 5;
  input.Fixed.length = 20;
  TSearchRun run(std::move(input));
  ASSERT_EQ(run.wizard->UpperCandidates().size(), 1U);
  const TPrimerRecord& fixed = run.wizard->UpperCandidates()[0];
  EXPECT_TRUE(fixed.fixed);
  EXPECT_EQ(fixed.position, 5);
  EXPECT_EQ(fixed.reversed, Reverse(fixed.sequence));
  EXPECT_FLOAT_EQ(fixed.gc, CountGC(fixed.sequence) * 100.0F / 20);
  TSearchCounters expected;
  expected.TotalTheoretical = expected.TotalActual = expected.Accepted = 1;
  EXPECT_EQ(run.Counters(TSearchPhase::Upper), expected);
  EXPECT_EQ(run.wizard->Regions().UpperFirst, 1);
  EXPECT_EQ(run.wizard->Regions().UpperLast, 1);
  EXPECT_EQ(run.observer.calls[0], "start 1 => Defining Fixed Upper primer...");
  ASSERT_FALSE(run.observer.reports.empty());
  EXPECT_TRUE(run.observer.reports[0].Fixed);
  // The lower phase searched normally (and found nothing within Tm 1..1).
  EXPECT_GT(run.Counters(TSearchPhase::Lower).TotalActual, 0);
}

// A custom fixed primer switches the product checks and the overlap test off, forces one region and
// gives every pair the product length -1.
TEST(SearchFlow, CustomFixedLowerPrimer) {
  auto params = OpenParams(18, 18);
  params.RBBothPrimersChecked = false;
  params.PCRUpperStart = 1;
  params.PCRUpperStop = 40;
  params.PCRLowerStart = 500;
  params.PCRLowerStop = 600;
  params.CBMinPCRLengthChecked = true;
  params.CBMaxPCRLengthChecked = true;
  auto input = MakeInput(RandomBases(60, 13), params);
  input.FixedKind = TFixedPrimerKind::Lower;
  input.Fixed.sequence = Reverse("GATTACAGATTACAGATTACA");  // held 3'->5'
  input.Fixed.position = -1;
  input.Fixed.length = 21;
  TSearchRun run(std::move(input));
  const TSearchSnapshot& applied = run.wizard->AppliedParams();
  EXPECT_FALSE(applied.CBMinPCRLengthChecked);
  EXPECT_FALSE(applied.CBMaxPCRLengthChecked);
  EXPECT_TRUE(applied.RBBothPrimersChecked);
  ASSERT_EQ(run.wizard->LowerCandidates().size(), 1U);
  EXPECT_EQ(run.wizard->LowerCandidates()[0].reversed, "GATTACAGATTACAGATTACA");
  const std::int64_t upperCount = static_cast<std::int64_t>(run.wizard->UpperCandidates().size());
  EXPECT_EQ(upperCount, 60 - 18);  // start positions 1..42, the whole sequence
  ASSERT_EQ(run.pairs.Count(), upperCount);
  for (std::int64_t i = 0; i < run.pairs.Count(); ++i) {
    EXPECT_EQ(run.pairs.Pair(i)->productLength, -1);
    EXPECT_TRUE(run.pairs.Pair(i)->lower.fixed);
  }
  EXPECT_EQ(run.observer.reports.back().Params.CBMinPCRLengthChecked, false);
}

// Cancel during the lower phase: no observer call after the stop flag, no lower or pair block.
TEST(SearchFlow, CancelDuringLowerPhaseMakesNoFurtherCall) {
  TSearchRun run(MakeInput(RandomBases(500, 17), OpenParams(18, 22)), false);
  run.observer.onCall = [&run](const std::string& call) {
    if (call.starts_with("step") && run.observer.reports.size() == 1) run.wizard->RequestStop();
  };
  run.wizard->Execute();
  EXPECT_EQ(run.observer.callsAfterStop, 0);
  ASSERT_EQ(run.observer.reports.size(), 1U);
  EXPECT_EQ(run.observer.reports[0].Phase, TSearchPhase::Upper);
  EXPECT_EQ(run.observer.calls.back(), "step     45 found!");  // nine positions of five lengths
  EXPECT_EQ(run.pairs.Count(), 0);
  EXPECT_EQ(run.wizard->CompletedPhases(), 1);
}

// The same on the runner's own thread, with the stop requested from the test's thread while the
// search waits inside a progress call, as the window's Cancel does.
TEST(SearchFlow, CancelFromAnotherThread) {
  TPrimerPairList pairs;
  TRecordingObserver observer;
  std::mutex mutex;
  std::condition_variable changed;
  bool inLowerPhase = false;
  bool released = false;
  observer.onCall = [&](const std::string& call) {
    if (call.find("Lower primers") == std::string::npos) return;
    std::unique_lock lock(mutex);
    inLowerPhase = true;
    changed.notify_all();
    changed.wait(lock, [&] { return released; });
  };
  auto wizard =
      std::make_unique<TPrimerWizard>(MakeInput(RandomBases(500, 19), OpenParams(18, 22)), pairs, &observer);
  observer.wizard = wizard.get();
  std::promise<bool> finished;
  TSearchRunner runner;
  runner.Start(std::move(wizard), [&finished](bool stopped) { finished.set_value(stopped); });
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return inLowerPhase; });
    runner.RequestStop();
    released = true;
    changed.notify_all();
  }
  EXPECT_TRUE(finished.get_future().get());
  runner.Wait();
  EXPECT_EQ(observer.callsAfterStop, 0);
  ASSERT_EQ(observer.reports.size(), 1U);
  EXPECT_EQ(observer.calls.back(), "start 482 => Searching for Lower primers...");
  EXPECT_EQ(pairs.Count(), 0);
}

// A failure inside the search thread must not end the program: the runner reports it and finishes.
TEST(SearchFlow, FailureInsideTheThreadIsReported) {
  TPrimerPairList pairs;
  TRecordingObserver observer;
  observer.onCall = [](const std::string&) { throw std::runtime_error("log file full"); };
  TSearchRunner runner;
  std::promise<void> finished;
  runner.Start(
      std::make_unique<TPrimerWizard>(MakeInput(RandomBases(100, 29), OpenParams(18, 22)), pairs, &observer),
      [&finished](bool) { finished.set_value(); });
  finished.get_future().get();
  runner.Wait();
  EXPECT_EQ(runner.Error(), "log file full");
}

// A failed allocation is named for the user rather than by its exception type.
TEST(SearchFlow, OutOfMemoryInsideTheThreadIsNamed) {
  TPrimerPairList pairs;
  TRecordingObserver observer;
  observer.onCall = [](const std::string&) { throw std::bad_alloc(); };
  TSearchRunner runner;
  runner.Start(
      std::make_unique<TPrimerWizard>(MakeInput(RandomBases(100, 29), OpenParams(18, 22)), pairs, &observer));
  runner.Wait();
  EXPECT_EQ(runner.Error(), "out of memory");
}

// A stop requested before the search starts runs no phase at all.
TEST(SearchFlow, StopBeforeStartRunsNothing) {
  TSearchRun run(MakeInput(RandomBases(100, 23), OpenParams(18, 22)), false);
  run.wizard->RequestStop();
  run.wizard->Execute();
  EXPECT_TRUE(run.observer.calls.empty());
  EXPECT_TRUE(run.wizard->UpperCandidates().empty());
}

}  // namespace
}  // namespace vardelo
