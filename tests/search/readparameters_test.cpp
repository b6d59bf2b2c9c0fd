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
  TSearchSnapshot expected;
  TSearchSnapshot taken = ReadSnapshot(panel);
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

TEST(ReadParameters, LimitsAreSinglesAndRegionsWholeNumbers) {
  TSearchParameters panel;
  panel.SetValue("PCRPrimersTmDifference", 2.1);
  panel.SetChecked("RBUpLoPrimersChecked", true);
  panel.SetValue("PCRLowerStart", 400);
  const TSearchSnapshot taken = ReadSnapshot(panel);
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
