// The search on several threads against the same search on one: everything a caller can see must be
// the same, and a stop must end the helpers too. These tests matter most under ThreadSanitizer.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/nucleotides.h"
#include "search/primerpairlist.h"
#include "search/primerwizard.h"
#include "searchtestsupport.h"

namespace vardelo {
namespace {

using testing::MakeInput;
using testing::OpenParams;
using testing::TSearchRun;

// Random bases with copies of a few elements and runs, so that the uniqueness and repeat filters
// have something to find.
std::string RepeatRichSequence(int length, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> base(0, 3);
  const auto bases = [&](int n) {
    std::string text(static_cast<std::size_t>(n), 'A');
    for (char& c : text) c = "ACGT"[base(random)];
    return text;
  };
  const std::string elements[] = {bases(40), bases(60)};
  std::string sequence;
  while (static_cast<int>(sequence.size()) < length) {
    const int kind = base(random) + 4 * base(random);
    if (kind == 0) {
      sequence += elements[base(random) % 2];
    } else if (kind == 1) {
      sequence += std::string(9, "ACGT"[base(random)]);
    } else {
      sequence += bases(25);
    }
  }
  sequence.resize(static_cast<std::size_t>(length));
  return sequence;
}

std::string Describe(const TPairedPrimer& p) {
  std::ostringstream out;
  out << p.fixed << ' ' << p.sequence << ' ' << p.reversed << ' ' << p.position << ' ' << p.length << ' '
      << p.tm << ' ' << p.gc;
  return out.str();
}

// Every observer call in order, each phase's counters, the candidates and the pair list, as text.
std::string Outcome(const TSearchRun& run) {
  std::ostringstream out;
  for (const std::string& call : run.observer.calls) out << call << '\n';
  for (const TSearchReport& report : run.observer.reports) {
    const TSearchCounters& c = report.Counters;
    out << "report " << static_cast<int>(report.Phase) << ' ' << report.Fixed << ' ' << c.TotalTheoretical
        << ' ' << c.TotalActual << ' ' << c.LastBaseNotGC << ' ' << c.LastBaseNotAT << ' ' << c.TmNotInRange
        << ' ' << c.TailGCNotInRange << ' ' << c.GCNotInRange << ' ' << c.TailAnnealing << ' ' << c.Annealing
        << ' ' << c.AdditionalSites << ' ' << c.AdditionalTailSites << ' ' << c.ProductShorter << ' '
        << c.ProductLonger << ' ' << c.TmDifference << ' ' << c.GCDifference << ' ' << c.LengthDifference
        << ' ' << c.Accepted << '\n';
  }
  for (const auto* list : {&run.wizard->UpperCandidates(), &run.wizard->LowerCandidates()}) {
    for (const TPrimerRecord& r : *list) out << r.position << ':' << r.length << ':' << r.tm << ' ';
    out << '\n';
  }
  for (std::int64_t i = 0; i < run.pairs.Count(); ++i) {
    const TPrimerPair* pair = run.pairs.Pair(i);
    out << pair->serial << ' ' << Describe(pair->upper) << " | " << Describe(pair->lower) << ' '
        << pair->productLength << ' ' << pair->tmDifference << ' ' << pair->gcDifference << '\n';
  }
  return out.str();
}

TSearchInput WithThreads(TSearchInput input, int threads) {
  input.Threads = threads;
  return input;
}

struct TParallelCase {
  const char* name;
  int length;
  TSearchInput (*make)(std::string sequence);
};

TSearchInput Defaults(std::string sequence) {
  TSearchInput input = MakeInput(sequence, DefaultSearchSnapshot());
  input.TmMethod = TTmMethod::NearestNeighbour;
  return input;
}

TSearchInput DefaultsNoLimits(std::string sequence) {
  TSearchInput input = Defaults(std::move(sequence));
  input.PrimerCountLimit = 1'000'000;
  input.PrimerPairCountLimit = 1'000'000;
  return input;
}

TSearchInput UniquePrimersSmallLimit(std::string sequence) {
  auto params = OpenParams(18, 22);
  params.CBUniqPrimer = true;
  params.CBUniqTail = true;
  params.UniqTailLength = 9;
  params.CBMonoDiNuclRepeats = true;
  TSearchInput input = MakeInput(sequence, params);
  input.PrimerCountLimit = 700;  // the two phases stop at different places
  return input;
}

TSearchInput FixedUpper(std::string sequence) {
  TSearchInput input = MakeInput(sequence, OpenParams(18, 22));
  input.FixedKind = TFixedPrimerKind::Upper;
  input.Fixed.sequence = sequence.substr(99, 20);
  input.Fixed.reversed = Reverse(input.Fixed.sequence);
  input.Fixed.position = 100;
  input.Fixed.length = 20;
  return input;
}

// Over 2048 primers a phase, so that the pair phase is shared out; the pair limit falls inside a row.
TSearchInput SharedPairsLimitInRow(std::string sequence) {
  auto params = OpenParams(18, 22);
  params.PCRPrimersTmDifference = 0.5;
  params.CBMaxPCRLengthChecked = true;
  params.PCRHighestLength = 70;
  TSearchInput input = MakeInput(sequence, params);
  input.PrimerCountLimit = 2100;
  input.PrimerPairCountLimit = 4001;
  return input;
}

TSearchInput SharedPairsNoLimit(std::string sequence) {
  TSearchInput input = SharedPairsLimitInRow(std::move(sequence));
  input.PrimerPairCountLimit = 1'000'000;
  return input;
}

const TParallelCase kCases[] = {
    {"defaults", 30'000, Defaults},
    {"defaults without count limits", 6'000, DefaultsNoLimits},
    {"unique primers, small limit", 20'000, UniquePrimersSmallLimit},
    {"fixed upper primer", 3'000, FixedUpper},
    {"shared pair phase, limit inside a row", 3'000, SharedPairsLimitInRow},
    {"shared pair phase, no limit", 3'000, SharedPairsNoLimit},
};

TEST(SearchParallel, SameOutcomeAsOneThread) {
  for (const TParallelCase& test : kCases) {
    for (unsigned seed = 1; seed <= 2; ++seed) {
      SCOPED_TRACE(std::string(test.name) + ", seed " + std::to_string(seed));
      const TSearchInput input = test.make(RepeatRichSequence(test.length, seed));
      const TSearchRun single(WithThreads(input, 1));
      const std::string expected = Outcome(single);
      ASSERT_EQ(single.wizard->CompletedPhases(), 3);
      for (const int threads : {2, 3}) {
        SCOPED_TRACE(threads);
        const TSearchRun parallel(WithThreads(input, threads));
        EXPECT_EQ(Outcome(parallel), expected);
        EXPECT_EQ(parallel.wizard->CompletedPhases(), 3);
      }
    }
  }
}

// A stop during the upper phase ends the lower one on its helper long before its end, and nothing
// reaches the observer afterwards.
TEST(SearchParallel, StopInUpperPhaseEndsTheLowerPhaseToo) {
  TSearchInput input = WithThreads(MakeInput(RepeatRichSequence(400'000, 3), OpenParams(18, 22)), 2);
  input.PrimerCountLimit = 1'000'000'000;
  TSearchRun run(input, false);
  int steps = 0;
  run.observer.onCall = [&](const std::string& call) {
    if (call.starts_with("step") && ++steps == 2000) run.wizard->RequestStop();
  };
  run.wizard->Execute();
  EXPECT_EQ(run.observer.callsAfterStop, 0);
  EXPECT_TRUE(run.observer.reports.empty());
  EXPECT_EQ(run.wizard->CompletedPhases(), 0);
  const std::int64_t full = run.Counters(TSearchPhase::Lower).TotalTheoretical;
  EXPECT_LT(run.Counters(TSearchPhase::Lower).TotalActual, full / 2);
  EXPECT_EQ(run.pairs.Count(), 0);
}

// The same in the shared pair phase: the helpers stop and the phase writes no block.
TEST(SearchParallel, StopInSharedPairPhase) {
  TSearchInput input = WithThreads(SharedPairsNoLimit(RepeatRichSequence(3'000, 4)), 2);
  TSearchRun run(input, false);
  int pairSteps = 0;
  run.observer.onCall = [&](const std::string& call) {
    if (run.observer.reports.size() == 2 && call.starts_with("step") && ++pairSteps == 100) {
      run.wizard->RequestStop();
    }
  };
  run.wizard->Execute();
  EXPECT_EQ(run.observer.callsAfterStop, 0);
  EXPECT_EQ(run.wizard->CompletedPhases(), 2);
  EXPECT_EQ(pairSteps, 100);
  const TSearchRun whole(WithThreads(input, 1));
  EXPECT_LT(run.pairs.Count(), whole.pairs.Count());
}

// An observer that throws while the lower phase's progress is replayed ends the search with its error
// once the helper has been told to give up; and one that throws in the shared pair phase likewise.
TEST(SearchParallel, ObserverFailureEndsTheHelpers) {
  for (const std::size_t phase : {1, 2}) {
    SCOPED_TRACE(phase);
    TSearchInput input = WithThreads(SharedPairsNoLimit(RepeatRichSequence(3'000, 5)), 2);
    TSearchRun run(input, false);
    int steps = 0;
    run.observer.onCall = [&](const std::string& call) {
      if (run.observer.reports.size() == phase && call.starts_with("step") && ++steps == 10) {
        throw std::runtime_error("disk full");
      }
    };
    EXPECT_THROW(run.wizard->Execute(), std::runtime_error);
    EXPECT_EQ(run.wizard->CompletedPhases(), static_cast<int>(phase));
  }
}

}  // namespace
}  // namespace vardelo
