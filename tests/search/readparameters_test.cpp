#include "search/readparameters.h"

#include <gtest/gtest.h>

#include "document/primermolinfo.h"
#include "settings/searchparameters.h"

namespace vardelo {
namespace {

// The engine's own defaults must be the panel's defaults, so a search started from a fresh panel and
// one started from a default snapshot agree.
TEST(ReadParameters, FreshPanelGivesTheDefaultSnapshot) {
  TSearchParameters panel;
  TSearchSnapshot expected = DefaultSearchSnapshot();
  TSearchSnapshot taken = panel.Snapshot();
  // The range fields follow the range bound, not fixed defaults.
  expected.PCRStart = taken.PCRStart;
  expected.PCRStop = taken.PCRStop;
  expected.PCRUpperStart = taken.PCRUpperStart;
  expected.PCRUpperStop = taken.PCRUpperStop;
  expected.PCRLowerStart = taken.PCRLowerStart;
  expected.PCRLowerStop = taken.PCRLowerStop;
  expected.PCRLowestLength = taken.PCRLowestLength;
  expected.PCRHighestLength = taken.PCRHighestLength;
  EXPECT_EQ(taken, expected);
}

// The engine's defaults come from the parameter table; a search, a benchmark or a test that starts
// from them must keep getting these values.
TEST(ReadParameters, DefaultSnapshotHoldsTheEngineDefaults) {
  const TSearchSnapshot expected{.PrimerLowestLength = 18,
                                 .PrimerHighestLength = 22,
                                 .CBMeltingTempChecked = true,
                                 .PrimerLowestTm = 50,
                                 .PrimerHighestTm = 65,
                                 .CBGCPercentChecked = true,
                                 .PrimerLowestGC = 40,
                                 .PrimerHighestGC = 70,
                                 .CB3tailGCChecked = true,
                                 .PrimerLowestTailGC = 55,
                                 .PrimerHigestTailGC = 75,
                                 .PrimerTailLength = 7,
                                 .PrimerShouldEndAT = false,
                                 .PrimerShouldEndGC = true,
                                 .CBLowestAccepteddGChecked = true,
                                 .PrimerLowestAnnealingdG = -4.5F,
                                 .CBLowestAcceptedTaildGChecked = true,
                                 .PrimerLowestAnnealingTaildG = -1.5F,
                                 .PrimerTaildGLength = 7,
                                 .PCRPrimersTmDifference = 4,
                                 .CBLengthDifferenceChecked = true,
                                 .PCRPrimersLengthDifference = 3,
                                 .CBGCDifferenceChecked = true,
                                 .PCRPrimersGCDifference = 10,
                                 .RBBothPrimersChecked = true,
                                 .PCRStart = 1,
                                 .PCRStop = 1,
                                 .PCRUpperStart = 1,
                                 .PCRUpperStop = 1,
                                 .PCRLowerStart = 1,
                                 .PCRLowerStop = 1,
                                 .CBMinPCRLengthChecked = true,
                                 .PCRLowestLength = 300,
                                 .CBMaxPCRLengthChecked = true,
                                 .PCRHighestLength = 1000,
                                 .CBUniqPrimer = false,
                                 .CBUniqTail = true,
                                 .UniqTailLength = 10,
                                 .CBMonoDiNuclRepeats = true,
                                 .MonoDiNuclRepeatLength = 5};
  EXPECT_EQ(DefaultSearchSnapshot(), expected);
  EXPECT_EQ(TSearchInput().Params, expected);
}

TEST(ReadParameters, LimitsAreSinglesAndRegionsWholeNumbers) {
  TSearchParameters panel;
  panel.SetValue("PCRPrimersTmDifference", 2.1);
  panel.SetChecked("RBUpLoPrimersChecked", true);
  panel.SetValue("PCRLowerStart", 400);
  const TSearchSnapshot taken = panel.Snapshot();
  EXPECT_EQ(taken.PCRPrimersTmDifference, 2.1F);
  EXPECT_FALSE(taken.RBBothPrimersChecked);
  EXPECT_EQ(taken.PCRLowerStart, 400);
}

TEST(ReadParameters, DocumentValuesAndFixedLowerPrimer) {
  TPrimerMolInfo document;
  document.SetSequence("GATCCAATGCTAGCATTGCGTTAGCATGCAAGTCCATGAGTCAGGATCCAATGGCTTAAGC");
  document.SetAnalysisParams(250, 60, 7, 0.5F, TTmMethod::SaltAdjusted, TGraphMethod::MeltingTemp);
  document.SetLowerPrimer(true, 30, 20, "");
  ASSERT_TRUE(document.LowerFixed());
  const TSearchInput input = ReadParameters(TSearchParameters(), document, {0, 5000});
  EXPECT_EQ(input.Sequence, document.Sequence());
  EXPECT_EQ(input.Complement, document.Complement());
  EXPECT_EQ(input.TmMethod, TTmMethod::SaltAdjusted);
  EXPECT_EQ(input.NaConc, 60);
  EXPECT_EQ(input.DNAConc, 250);
  EXPECT_EQ(input.FixedKind, TFixedPrimerKind::Lower);
  EXPECT_EQ(input.Fixed.sequence, document.LowerPrimer());
  EXPECT_EQ(input.Fixed.reversed, document.LowerPrimer53());
  EXPECT_EQ(input.Fixed.position, 30);
  EXPECT_EQ(input.Fixed.length, 20);
  // A limit below 1 would let a phase run without bound.
  EXPECT_EQ(input.PrimerCountLimit, 1);
  EXPECT_EQ(input.PrimerPairCountLimit, 5000);
}

}  // namespace
}  // namespace vardelo
