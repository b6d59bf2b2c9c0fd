#include "search/searchadvisor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>

#include "search/primerpairlist.h"
#include "search/primerwizard.h"
#include "search/relaxation.h"
#include "searchtestsupport.h"

namespace vardelo {
namespace {

using testing::MakeInput;
using testing::OpenParams;
using testing::RandomBases;
using testing::TSearchRun;

// Ten of G and C with G and C at both ends: on an all-A background the only 20-base windows with a
// Wallace Tm of 60 (40 + 2 per G or C) are these sites, since any shift loses an end.
constexpr std::string_view kSite = "GACTGACTGACTGACTGAAC";

// Sites at bases 101, 601, 2101 and 2601 of 3000: each is an upper and a lower candidate, and the
// planted pairs 101-601 and 2101-2601 both have a 520 bp product.
std::string PlantedSequence() {
  std::string sequence(3000, 'A');
  for (const std::size_t site : {100, 600, 2100, 2600}) sequence.replace(site, kSite.size(), kSite);
  return sequence;
}

TSearchSnapshot PlantedParams(int tm, int longestProduct) {
  TSearchSnapshot params = OpenParams(20, 20);
  params.CBMeltingTempChecked = true;
  params.PrimerLowestTm = tm;
  params.PrimerHighestTm = tm;
  params.CBMaxPCRLengthChecked = true;
  params.PCRHighestLength = longestProduct;
  return params;
}

const TRelaxAdvice* Find(const TSearchAdvisor& advisor, std::string_view key, double to) {
  for (const TRelaxAdvice& advice : advisor.Advice()) {
    if (advice.Change.Key == key && advice.Change.To == to) return &advice;
  }
  return nullptr;
}

bool Ranked(const std::vector<TRelaxAdvice>& advice) {
  return std::is_sorted(advice.begin(), advice.end(),
                        [](const TRelaxAdvice& a, const TRelaxAdvice& b) { return a.Pairs > b.Pairs; });
}

// A Tm range that lets no even Wallace Tm through: one step up admits exactly the four sites.
TEST(SearchAdvisor, TmBoundOneStepGainsThePlantedPairs) {
  TSearchAdvisor advisor(MakeInput(PlantedSequence(), PlantedParams(59, 700)), 2);
  ASSERT_TRUE(advisor.Run());
  EXPECT_EQ(advisor.Counters(TSearchPhase::Pairs).Accepted, 0);
  const TRelaxAdvice* high = Find(advisor, "PrimerHighestTm", 60);
  ASSERT_NE(high, nullptr);
  EXPECT_EQ(high->Change.From, 59);
  EXPECT_EQ(high->Upper, 4);
  EXPECT_EQ(high->Lower, 4);
  EXPECT_EQ(high->Pairs, 2);
  EXPECT_FALSE(high->Capped);
  EXPECT_FALSE(high->Change.PairsOnly);
  EXPECT_NE(Find(advisor, "PrimerLowestTm", 58), nullptr);
  EXPECT_NE(Find(advisor, "CBMeltingTempChecked", 0), nullptr);
  // Nothing else discarded anything.
  EXPECT_EQ(advisor.Advice().size(), 3U);
  EXPECT_TRUE(Ranked(advisor.Advice()));
}

// The sites pass; the maximum product 520 rejects both planted 520 bp pairs.
TEST(SearchAdvisor, ProductBoundOneStepGainsThePlantedPairs) {
  TSearchAdvisor advisor(MakeInput(PlantedSequence(), PlantedParams(60, 520)), 1);
  ASSERT_TRUE(advisor.Run());
  EXPECT_EQ(advisor.Counters(TSearchPhase::Upper).Accepted, 4);
  EXPECT_EQ(advisor.Counters(TSearchPhase::Pairs).Accepted, 0);
  const TRelaxAdvice* longer = Find(advisor, "PCRHighestLength", 521);
  ASSERT_NE(longer, nullptr);
  EXPECT_TRUE(longer->Change.PairsOnly);
  EXPECT_EQ(longer->Pairs, 2);
  EXPECT_EQ(longer->Upper, 0);
  // Off, the maximum lets every pair of sites in order through: 4 * 3 / 2.
  const TRelaxAdvice* off = Find(advisor, "CBMaxPCRLengthChecked", 0);
  ASSERT_NE(off, nullptr);
  EXPECT_EQ(off->Pairs, 6);
  // The overlap rule counts as a short product but is no criterion of its own.
  EXPECT_EQ(Find(advisor, "CBMinPCRLengthChecked", 0), nullptr);
}

// Every figure, shortcut or not (pair phase only, masked strands, adopted indexes), is what a plain
// search with that one change accepts; small count limits make the limits cut lists.
TEST(SearchAdvisor, FiguresMatchAPlainSearchWithTheOneChange) {
  std::string sequence = RandomBases(6000, 7);
  sequence.replace(1000, 12, "ACACACACACAC");
  sequence.replace(3000, 10, "TTTTTTTTTT");
  TSearchSnapshot params = DefaultSearchSnapshot();
  params.PCRLowestLength = 200;
  params.PCRHighestLength = 400;
  params.PCRPrimersTmDifference = 2;
  params.CBUniqPrimer = true;
  params.UniqTailLength = 6;
  for (const auto& [primerLimit, pairLimit] : {std::pair{1000, 2000}, std::pair{40, 15}}) {
    SCOPED_TRACE(primerLimit);
    TSearchInput input = MakeInput(sequence, params);
    input.TmMethod = TTmMethod::NearestNeighbour;
    input.PrimerCountLimit = primerLimit;
    input.PrimerPairCountLimit = pairLimit;
    TSearchAdvisor advisor(input, 2);
    ASSERT_TRUE(advisor.Run());
    TSearchRun plain(input);
    for (int phase = 0; phase < 3; ++phase) {
      EXPECT_EQ(advisor.Counters(TSearchPhase(phase)), plain.Counters(TSearchPhase(phase)));
    }
    EXPECT_GE(advisor.Advice().size(), 15U);
    bool pairsOnly = false;
    bool capped = false;
    for (const TRelaxAdvice& advice : advisor.Advice()) {
      SCOPED_TRACE(std::string(advice.Change.Key) + " " + std::to_string(advice.Change.To));
      TSearchInput relaxed = input;
      relaxed.Params = Relaxed(input.Params, advice.Change);
      TSearchRun run(relaxed);
      const std::int64_t upper = run.Counters(TSearchPhase::Upper).Accepted;
      const std::int64_t lower = run.Counters(TSearchPhase::Lower).Accepted;
      const std::int64_t pairs = run.Counters(TSearchPhase::Pairs).Accepted;
      EXPECT_EQ(advice.Upper, upper - plain.Counters(TSearchPhase::Upper).Accepted);
      EXPECT_EQ(advice.Lower, lower - plain.Counters(TSearchPhase::Lower).Accepted);
      EXPECT_EQ(advice.Pairs, pairs - plain.Counters(TSearchPhase::Pairs).Accepted);
      EXPECT_EQ(advice.Capped, upper >= primerLimit || lower >= primerLimit || pairs >= pairLimit);
      pairsOnly = pairsOnly || advice.Change.PairsOnly;
      capped = capped || advice.Capped;
    }
    EXPECT_TRUE(pairsOnly);
    EXPECT_TRUE(capped || primerLimit != 40);
    EXPECT_NE(Find(advisor, "MonoDiNuclRepeatLength", 6), nullptr);
    EXPECT_TRUE(Ranked(advisor.Advice()));

    // Started from the caller's own search, the advice is the same; a search that could not keep
    // every verdict within its bound is run again.
    for (const std::size_t verdictBytes : {kAdviceVerdictBytes, std::size_t{64}}) {
      SCOPED_TRACE(verdictBytes);
      TSearchAdvisor following(input, 2);
      TPrimerPairList firstPairs;
      TSearchReuse keep;
      keep.KeepVerdictBytes = verdictBytes;
      auto search = std::make_shared<TPrimerWizard>(input, firstPairs, nullptr, std::move(keep));
      search->Execute();
      following.Follow(search);
      ASSERT_TRUE(following.Run());
      EXPECT_EQ(following.Followed(), verdictBytes == kAdviceVerdictBytes);
      EXPECT_EQ(firstPairs.Count(), plain.Counters(TSearchPhase::Pairs).Accepted);
      ASSERT_EQ(following.Advice().size(), advisor.Advice().size());
      for (std::size_t i = 0; i < advisor.Advice().size(); ++i) {
        const TRelaxAdvice& a = advisor.Advice()[i];
        const TRelaxAdvice& b = following.Advice()[i];
        EXPECT_EQ(std::tie(a.Change.Key, a.Change.To, a.Upper, a.Lower, a.Pairs, a.Capped),
                  std::tie(b.Change.Key, b.Change.To, b.Upper, b.Lower, b.Pairs, b.Capped));
      }
    }
  }
}

// A given 10-base tail occurs by chance 2 * 10^6 / 4^10 = 1.9 times in 1 Mb: most candidates fail
// the test, and 13 bases is the shortest tail expected fewer than 0.1 times.
TSearchInput UniqueTailInput() {
  TSearchSnapshot params = OpenParams(20, 20);
  params.CBUniqTail = true;
  params.UniqTailLength = 10;
  TSearchInput input = MakeInput(RandomBases(1000000, 11), params);
  input.Params.PCRStop = 3000;
  input.PrimerCountLimit = 10000;
  return input;
}

TEST(SearchAdvisor, UniquenessHintForATenBaseTailInOneMegabase) {
  TSearchAdvisor advisor(UniqueTailInput(), 2);
  ASSERT_TRUE(advisor.Run());
  ASSERT_TRUE(advisor.Hint().has_value());
  const TUniquenessHint& hint = *advisor.Hint();
  EXPECT_EQ(hint.TailLength, 10);
  EXPECT_NEAR(hint.Expected, 1.907, 0.001);
  EXPECT_EQ(hint.RareLength, 13);
  EXPECT_NEAR(hint.RareExpected, 0.0298, 0.0001);
  const TRelaxAdvice* rare = Find(advisor, "UniqTailLength", 13);
  const TRelaxAdvice* step = Find(advisor, "UniqTailLength", 11);
  ASSERT_NE(rare, nullptr);
  ASSERT_NE(step, nullptr);
  // About e^-1.9 = 15 % of the tails are unique now; nearly all are at 13 bases.
  const std::int64_t accepted = advisor.Counters(TSearchPhase::Upper).Accepted;
  EXPECT_LT(accepted, 3000 / 4);
  EXPECT_GT(rare->Upper, 3000 * 3 / 5);
  EXPECT_GT(rare->Upper, step->Upper);

  // A short sequence makes chance sites rare already: no hint.
  TSearchInput shortInput = UniqueTailInput();
  shortInput.Sequence.resize(5000);
  shortInput.Complement.resize(5000);
  TSearchAdvisor quiet(shortInput, 1);
  ASSERT_TRUE(quiet.Run());
  EXPECT_FALSE(quiet.Hint().has_value());
}

TEST(SearchAdvisor, StopEndsTheAdvice) {
  TSearchAdvisor before(UniqueTailInput(), 1);
  before.RequestStop();
  EXPECT_FALSE(before.Run());
  EXPECT_EQ(before.Done(), 0);

  // The stop comes from the advice's own progress report, once the first search has ended.
  TSearchAdvisor advisor(UniqueTailInput(), 1);
  advisor.OnProgress([&advisor] {
    if (advisor.Done() >= 1) advisor.RequestStop();
  });
  const bool finished = advisor.Run();
  EXPECT_FALSE(finished);
  EXPECT_LT(advisor.Done(), advisor.Total());
}

// Which criteria are tried: enabled ones that discarded something, within their fields' bounds.
TEST(Relaxation, CriteriaThatDiscardedWithinBounds) {
  TSearchSnapshot params = DefaultSearchSnapshot();
  params.PrimerHighestTm = 100;  // at its upper bound: only the lower bound and the option
  params.CBGCPercentChecked = false;
  TSearchCounters counters[3];
  counters[0].TmNotInRange = 1;
  counters[1].GCNotInRange = 1;
  counters[2].ProductShorter = 1;
  counters[2].TmDifference = 1;
  const auto keys = [&](bool masked, std::int64_t length) {
    std::string text;
    for (const TRelaxation& r : RelaxationsAfter(params, counters, masked, length)) {
      text += std::string(r.Key) + " " + std::to_string(r.From).substr(0, 5) + ">" +
              std::to_string(r.To).substr(0, 5) + (r.PairsOnly ? " pairs" : "") + "; ";
    }
    return text;
  };
  EXPECT_EQ(
      keys(false, 5000),
      "PrimerLowestTm 50.00>49.00; CBMeltingTempChecked 1.000>0.000; PCRPrimersTmDifference 4.000>4.100 "
      "pairs; PCRLowestLength 300.0>299.0; CBMinPCRLengthChecked 1.000>0.000; ");
  params.RBBothPrimersChecked = false;
  params.CBMonoDiNuclRepeats = true;
  params.PCRLowestLength = 1;
  EXPECT_EQ(
      keys(true, 5000),
      "PrimerLowestTm 50.00>49.00; CBMeltingTempChecked 1.000>0.000; PCRPrimersTmDifference 4.000>4.100 "
      "pairs; CBMinPCRLengthChecked 1.000>0.000 pairs; MonoDiNuclRepeatLength 5.000>6.000; "
      "CBMonoDiNuclRepeats 1.000>0.000; ");
}

}  // namespace
}  // namespace vardelo
