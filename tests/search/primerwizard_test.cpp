#include "search/primerwizard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "core/dimers.h"
#include "core/nucleotides.h"
#include "core/thermodynamics.h"
#include "search/occurrenceindex.h"
#include "searchtestsupport.h"

namespace vardelo {
namespace {

using testing::MakeInput;
using testing::OpenParams;
using testing::TSearchRun;

constexpr const char* kMixed = "GACCTGATCGGTACAGTACGTTAGCATGCAAGTCCATGAGTCAGGATCCAATGGCTTAAGC";

// A candidate must never include the sequence's last base; one ending just before it is generated.
TEST(PrimerWizard, NoCandidateIncludesTheLastBase) {
  const std::string sequence = std::string(kMixed).substr(0, 25);
  TSearchRun run(MakeInput(sequence, OpenParams(10, 12)));
  const auto& upper = run.wizard->UpperCandidates();
  const auto lastEnd = [](const auto& list) {
    std::int32_t end = 0;
    for (const auto& r : list) end = std::max(end, r.position + r.length - 1);
    return end;
  };
  EXPECT_EQ(lastEnd(upper), 24);
  EXPECT_EQ(lastEnd(run.wizard->LowerCandidates()), 24);
  // 15 start positions x 3 lengths, of which the last two positions lose 1 and 2 lengths.
  EXPECT_EQ(run.Counters(TSearchPhase::Upper).TotalTheoretical, 45);
  EXPECT_EQ(run.Counters(TSearchPhase::Upper).TotalActual, 42);
  EXPECT_EQ(static_cast<std::int64_t>(upper.size()), 42);
}

// A candidate holding any letter other than A, C, G, T is skipped without being counted.
TEST(PrimerWizard, AmbiguityLettersSkipCandidatesUncounted) {
  for (const char letter : {'N', 'R', 'Y', 'n'}) {
    SCOPED_TRACE(std::string(1, letter));
    std::string sequence = std::string(kMixed).substr(0, 21);
    sequence[10] = letter;  // base 11; only the candidate at base 1 avoids it
    TSearchRun run(MakeInput(sequence, OpenParams(10, 10)));
    const auto& c = run.Counters(TSearchPhase::Upper);
    EXPECT_EQ(c.TotalTheoretical, 11);
    EXPECT_EQ(c.TotalActual, 1);
    ASSERT_EQ(run.wizard->UpperCandidates().size(), 1U);
    EXPECT_EQ(run.wizard->UpperCandidates()[0].position, 1);
  }
}

// Masked repeats must make every overlapping candidate fail the alphabet test, and only when on.
TEST(PrimerWizard, MaskedRepeatsRemoveOverlappingCandidates) {
  const std::string left = "GACCTGATCGGTACAGTACG";
  const std::string right = "CTTAGCATGCAAGTCCATGAGTCAGG";
  const std::string sequence = left + "G" + std::string(10, 'A') + right;
  const int runFirst = static_cast<int>(left.size()) + 2;  // 1-based first A
  const int runLast = runFirst + 9;
  for (const bool masking : {true, false}) {
    SCOPED_TRACE(masking);
    auto params = OpenParams(18, 20);
    params.CBMonoDiNuclRepeats = masking;
    params.MonoDiNuclRepeatLength = 8;
    TSearchRun run(MakeInput(sequence, params));
    int overlapping = 0;
    for (const auto* list : {&run.wizard->UpperCandidates(), &run.wizard->LowerCandidates()}) {
      for (const auto& r : *list) {
        if (r.position <= runLast && r.position + r.length - 1 >= runFirst) ++overlapping;
      }
    }
    EXPECT_EQ(overlapping == 0, masking);
    EXPECT_EQ(run.wizard->CreationLines().size(), masking ? 3U : 2U);
  }
}

// Values of the one candidate of each phase in a sequence of 21 bases searched for 20-mers at base 1.
struct TCandidateValues {
  std::string p;  // 5'->3'
  int tm = 0;
  int gc = 0;
  int tailGC = 0;  // over 10 bases
  float tailDG = 0;
  float dG = 0;
};

TCandidateValues ValuesOf(const std::string& p) {
  TCandidateValues v;
  v.p = p;
  const std::string q = Reverse(p);
  v.tm = static_cast<int>(TmBasic(p));
  v.gc = CountGC(p) * 100 / 20;
  v.tailGC = CountGC(p.substr(10)) * 10;
  v.tailDG = QuickDimerDeltaG(p.substr(13), q, -1e9F);
  v.dG = QuickDimerDeltaG(p, q, -1e9F);
  return v;
}

struct TFilterCase {
  const char* name;
  void (*apply)(TSearchSnapshot&, const TCandidateValues&);
  std::int64_t TSearchCounters::*dropCounter;  // nullptr: the candidate passes
};

// Every candidate filter: a value equal to its bound passes, one step past it is dropped and counted
// under its own label. Run on both phases, whose candidates read the two strands differently.
TEST(PrimerWizard, CandidateFilterBoundaries) {
  // Ends in G; 10 of 20 G+C (50%), 6 of the last 10 (60%); its tail folds back onto the primer.
  const std::string upperP = "GATCCAATGCTAGCATTGCG";
  const TFilterCase cases[] = {
      {"last base G passes the G-or-C rule", [](auto& p, auto&) { p.PrimerShouldEndGC = true; }, nullptr},
      {"last base G fails the A-or-T rule", [](auto& p, auto&) { p.PrimerShouldEndAT = true; },
       &TSearchCounters::LastBaseNotAT},
      {"Tm equal to the lowest bound",
       [](auto& p, auto& v) {
         p.CBMeltingTempChecked = true, p.PrimerLowestTm = v.tm, p.PrimerHighestTm = 100;
       },
       nullptr},
      {"Tm equal to the highest bound",
       [](auto& p, auto& v) {
         p.CBMeltingTempChecked = true, p.PrimerLowestTm = 1, p.PrimerHighestTm = v.tm;
       },
       nullptr},
      {"Tm below the lowest bound",
       [](auto& p, auto& v) {
         p.CBMeltingTempChecked = true, p.PrimerLowestTm = v.tm + 1, p.PrimerHighestTm = 100;
       },
       &TSearchCounters::TmNotInRange},
      {"Tm above the highest bound",
       [](auto& p, auto& v) {
         p.CBMeltingTempChecked = true, p.PrimerLowestTm = 1, p.PrimerHighestTm = v.tm - 1;
       },
       &TSearchCounters::TmNotInRange},
      {"tail GC% equal to both bounds",
       [](auto& p, auto& v) {
         p.CB3tailGCChecked = true, p.PrimerTailLength = 10,
         p.PrimerLowestTailGC = p.PrimerHigestTailGC = v.tailGC;
       },
       nullptr},
      {"tail GC% above the highest bound",
       [](auto& p, auto& v) {
         p.CB3tailGCChecked = true, p.PrimerTailLength = 10, p.PrimerLowestTailGC = 1,
         p.PrimerHigestTailGC = v.tailGC - 1;
       },
       &TSearchCounters::TailGCNotInRange},
      {"GC% equal to both bounds",
       [](auto& p, auto& v) { p.CBGCPercentChecked = true, p.PrimerLowestGC = p.PrimerHighestGC = v.gc; },
       nullptr},
      {"GC% below the lowest bound",
       [](auto& p, auto& v) {
         p.CBGCPercentChecked = true, p.PrimerLowestGC = v.gc + 1, p.PrimerHighestGC = 100;
       },
       &TSearchCounters::GCNotInRange},
      {"tail dG equal to the limit",
       [](auto& p, auto& v) {
         p.CBLowestAcceptedTaildGChecked = true, p.PrimerTaildGLength = 7,
         p.PrimerLowestAnnealingTaildG = v.tailDG;
       },
       nullptr},
      {"tail dG below the limit",
       [](auto& p, auto& v) {
         p.CBLowestAcceptedTaildGChecked = true, p.PrimerTaildGLength = 7,
         p.PrimerLowestAnnealingTaildG = v.tailDG + 0.05F;
       },
       &TSearchCounters::TailAnnealing},
      {"dG equal to the limit",
       [](auto& p, auto& v) { p.CBLowestAccepteddGChecked = true, p.PrimerLowestAnnealingdG = v.dG; },
       nullptr},
      {"dG below the limit",
       [](auto& p, auto& v) { p.CBLowestAccepteddGChecked = true, p.PrimerLowestAnnealingdG = v.dG + 0.05F; },
       &TSearchCounters::Annealing},
  };
  const std::string sequence = upperP + "A";
  const std::string lowerP = Reverse(ComplementBases(upperP));
  for (const auto phase : {TSearchPhase::Upper, TSearchPhase::Lower}) {
    const TCandidateValues values = ValuesOf(phase == TSearchPhase::Upper ? upperP : lowerP);
    ASSERT_LT(values.tailDG, 0) << "the fixture needs a tail that anneals";
    ASSERT_LT(values.dG, values.tailDG + 0.05F);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(phase == TSearchPhase::Upper ? "upper: " : "lower: ") + c.name);
      auto params = OpenParams(20, 20);
      c.apply(params, values);
      TSearchRun run(MakeInput(sequence, params));
      const TSearchCounters& counters = run.Counters(phase);
      EXPECT_EQ(counters.TotalActual, 1);
      EXPECT_EQ(counters.Accepted, c.dropCounter == nullptr ? 1 : 0);
      if (c.dropCounter != nullptr) {
        EXPECT_EQ(counters.*c.dropCounter, 1);
      }
    }
  }
}

// The tail GC% divides by the tail length even when the primer is shorter than the tail.
TEST(PrimerWizard, TailGCDividesByTailLengthForShortPrimers) {
  const std::string p = "GATCCAATGCTAGCATTG";  // 18 bases, 8 G+C
  auto params = OpenParams(18, 18);
  params.CB3tailGCChecked = true;
  params.PrimerTailLength = 20;
  params.PrimerLowestTailGC = params.PrimerHigestTailGC = 40;  // 8 / 20, not 8 / 18
  TSearchRun run(MakeInput(p + "A", params));
  EXPECT_EQ(run.Counters(TSearchPhase::Upper).Accepted, 1);
}

// The first failing filter alone counts: a candidate failing Tm and GC% counts only under Tm.
TEST(PrimerWizard, OnlyTheFirstFailingFilterCounts) {
  auto params = OpenParams(20, 20);
  params.CBMeltingTempChecked = true;
  params.PrimerLowestTm = 99;
  params.CBGCPercentChecked = true;
  params.PrimerLowestGC = 99;
  TSearchRun run(MakeInput("GATCCAATGCTAGCATTGCGA", params));
  const auto& c = run.Counters(TSearchPhase::Upper);
  EXPECT_EQ(c.TmNotInRange, 1);
  EXPECT_EQ(c.GCNotInRange, 0);
}

struct TUniquenessCase {
  const char* name;
  std::string sequence;  // the candidate of interest is the 20-mer at base 1
  bool primer;
  bool tail;
  int tailLength;
  std::int64_t TSearchCounters::*dropCounter;  // nullptr: the candidate passes
};

// Uniqueness looks at both strands and counts overlapping copies; a primer whose only occurrence is
// its own site passes.
TEST(PrimerWizard, UniquenessOnBothStrands) {
  const std::string p = "GATCCAATGCTAGCATTGCG";
  const std::string repeat = "CAGCAGCAGCAGCAGCAGCAGCAG";
  const std::string spacer = "TTTTTTTT";
  const TUniquenessCase cases[] = {
      {"only its own site", p + spacer + "A", true, true, 10, nullptr},
      {"second copy on the same strand", p + spacer + p + "A", true, false, 10,
       &TSearchCounters::AdditionalSites},
      {"copy overlapping its own site", repeat + "A", true, false, 10, &TSearchCounters::AdditionalSites},
      // A single site on the other strand is a priming site of its own, not the primer's own site.
      {"one reverse-complement site", p + spacer + Reverse(ComplementBases(p)) + "A", true, false, 10,
       &TSearchCounters::AdditionalSites},
      {"one reverse-complement tail site", p + spacer + Reverse(ComplementBases(p.substr(10))) + "A", false,
       true, 10, &TSearchCounters::AdditionalTailSites},
      // A self-complementary primer reads on the other strand at its own place only.
      {"self-complementary primer", "GAATTCCGGATCCGGAATTC" + spacer + "A", true, false, 10, nullptr},
      {"two reverse-complement sites",
       p + spacer + Reverse(ComplementBases(p)) + spacer + Reverse(ComplementBases(p)) + "A", true, false, 10,
       &TSearchCounters::AdditionalSites},
      {"tail repeated, primer check off", p + spacer + p.substr(10) + "A", false, true, 10,
       &TSearchCounters::AdditionalTailSites},
      {"tail repeated, primer itself unique", p + spacer + p.substr(10) + "A", true, true, 10,
       &TSearchCounters::AdditionalTailSites},
      {"tail repeated but longer tail asked", p + spacer + p.substr(10) + "A", false, true, 11, nullptr},
      {"tail longer than the primer takes it whole", p + spacer + p + "A", false, true, 30,
       &TSearchCounters::AdditionalTailSites},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto params = OpenParams(20, 20);
    params.CBUniqPrimer = c.primer;
    params.CBUniqTail = c.tail;
    params.UniqTailLength = c.tailLength;
    auto input = MakeInput(c.sequence, params);
    input.Params.PCRStop = 21;  // one start position per phase
    TSearchRun run(std::move(input));
    const auto& counters = run.Counters(TSearchPhase::Upper);
    ASSERT_EQ(counters.TotalActual, 1);
    EXPECT_EQ(counters.Accepted, c.dropCounter == nullptr ? 1 : 0);
    if (c.dropCounter != nullptr) {
      EXPECT_EQ(counters.*c.dropCounter, 1);
    }
  }
}

// The search's uniqueness decisions must equal those of a plain forward/backward scan of the working
// strands, for both phases, on random sequences with planted repeats.
TEST(PrimerWizard, UniquenessMatchesPlainScan) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> base(0, 3);
  // From round 6 on, primers of 12 bases or more, with tails as long as the primers or shorter; the
  // whole-primer test asks its k-mer screen first.
  constexpr int kTails[] = {8, 9, 10, 11, 12, 13, 12, 12, 10, 10};
  for (int round = 0; round < 10; ++round) {
    const int lmin = round < 6 ? 10 : 12;
    const int lmax = lmin + 3;
    std::string sequence(400, 'A');
    for (char& c : sequence) c = "ACGT"[base(random)];
    std::uniform_int_distribution<int> where(0, 360);
    sequence.replace(where(random), 16, sequence.substr(where(random), 16));
    const int site = where(random);
    sequence.replace(site, 14, Reverse(ComplementBases(sequence.substr(where(random), 14))));
    const int tandem = where(random);
    for (int i = 0; i < 30; ++i) sequence[tandem + i] = "GATC"[i % 2 + (round % 2) * 2];
    auto params = OpenParams(lmin, lmax);
    // Without the whole-primer test, tails of 9 bases come from the k-mer tables alone, those of 11
    // from the tables and the suffix arrays (the shorter primers), those of 13 from the arrays alone.
    params.CBUniqPrimer = round % 2 == 0;
    params.CBUniqTail = true;
    params.UniqTailLength = kTails[round];
    auto input = MakeInput(sequence, params);
    input.PrimerCountLimit = 10000;
    TSearchRun run(std::move(input));
    const std::string complement = ComplementBases(sequence);

    for (const auto phase : {TSearchPhase::Upper, TSearchPhase::Lower}) {
      TSearchCounters expected;
      std::vector<std::pair<int, int>> accepted;
      const bool upper = phase == TSearchPhase::Upper;
      // P is looked for in the sequence and Q in the complement; the own site is on the own strand.
      const auto additional = [&](std::string_view p, std::string_view q, int position) {
        const TOccurrence own = ScanOccurrence(upper ? sequence : complement, upper ? p : q);
        const TOccurrence other = ScanOccurrence(upper ? complement : sequence, upper ? q : p);
        return own.First != own.Last || (other.First != 0 && (other.First != other.Last || other.First != position));
      };
      for (int s = 1; s <= 400 - lmin; ++s) {
        for (int len = lmin; len <= lmax && s + len <= 400; ++len) {
          const std::string found = (phase == TSearchPhase::Upper ? sequence : complement).substr(s - 1, len);
          const std::string p = phase == TSearchPhase::Upper ? found : Reverse(found);
          const std::string q = Reverse(p);
          const int t = std::min(params.UniqTailLength, len);
          if (params.CBUniqPrimer && additional(p, q, s)) {
            ++expected.AdditionalSites;
          } else if (additional(std::string_view(p).substr(len - t), std::string_view(q).substr(0, t),
                                upper ? s + len - t : s)) {
            ++expected.AdditionalTailSites;
          } else {
            accepted.emplace_back(s, len);
          }
        }
      }
      const auto& list =
          phase == TSearchPhase::Upper ? run.wizard->UpperCandidates() : run.wizard->LowerCandidates();
      std::vector<std::pair<int, int>> actual;
      for (const auto& r : list) actual.emplace_back(r.position, r.length);
      ASSERT_EQ(actual.size(), accepted.size());
      for (std::size_t i = 0; i < actual.size(); ++i) {
        ASSERT_EQ(actual[i], accepted[i]) << i;
      }
      EXPECT_EQ(run.Counters(phase).AdditionalSites, expected.AdditionalSites);
      EXPECT_EQ(run.Counters(phase).AdditionalTailSites, expected.AdditionalTailSites);
      EXPECT_GT(expected.AdditionalSites + expected.AdditionalTailSites, 0);
    }
  }
}

}  // namespace
}  // namespace vardelo
