#include "document/primermolinfo.h"

#include <gtest/gtest.h>

#include <string>

#include "core/dimers.h"
#include "core/nucleotides.h"
#include "core/thermodynamics.h"
#include "core/tmsantalucia.h"
#include "testfiles.h"

namespace vardelo {
namespace {

using testing::Bases;

const std::string kSequence = Bases(300);
constexpr TGraphMethod kTm = TGraphMethod::MeltingTemp;
constexpr TGraphMethod kDG = TGraphMethod::FreeEnergy;

std::string At(const std::string& text, int pos, int len) { return text.substr(pos - 1, len); }

std::string TrimmedRight(std::string text) {
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.pop_back();
  return text;
}
std::string TrimmedDimers(const std::string& a, const std::string& b, float limit) {
  return TrimmedRight(AnalyzeDimers(a, b, 25, limit, '.'));
}
std::string TrimmedLoops(const std::string& primer, float limit) {
  return TrimmedRight(AnalyzeLoops(primer, 25, limit, '.'));
}

struct TPlaceCase {
  const char* name;
  bool upper;
  bool fixed;
  int pos;
  int len;
  const char* text;
  std::string primer;  // expected primer text (LowerPrimer for the lower side)
  int expectPos;
  int expectLength;
  bool expectFixed;
};

void PrintTo(const TPlaceCase& c, std::ostream* os) { *os << c.name; }

class PrimerPlacementTest : public ::testing::TestWithParam<TPlaceCase> {};

// Every case starts from primers placed at 11 (upper) and 201 (lower), 20 bases each.
TEST_P(PrimerPlacementTest, PlacesFixesOrKeeps) {
  const TPlaceCase& c = GetParam();
  TPrimerMolInfo doc;
  doc.SetSequence(kSequence);
  doc.SetUpperPrimer(false, 11, 20, "");
  doc.SetLowerPrimer(false, 201, 20, "");
  if (c.upper) {
    doc.SetUpperPrimer(c.fixed, c.pos, c.len, c.text);
    EXPECT_EQ(doc.UpperPrimer(), c.primer);
    EXPECT_EQ(doc.UpperPrimerRev(), Reverse(c.primer));
    EXPECT_EQ(doc.UpperGC(), CountGC(c.primer));
    EXPECT_EQ(doc.UpperPos(), c.expectPos);
    EXPECT_EQ(doc.UpperLength(), c.expectLength);
    EXPECT_EQ(doc.UpperFixed(), c.expectFixed);
  } else {
    doc.SetLowerPrimer(c.fixed, c.pos, c.len, c.text);
    EXPECT_EQ(doc.LowerPrimer(), c.primer);
    EXPECT_EQ(doc.LowerPrimer53(), Reverse(c.primer));
    EXPECT_EQ(doc.LowerGC(), CountGC(c.primer));
    EXPECT_EQ(doc.LowerPos(), c.expectPos);
    EXPECT_EQ(doc.LowerLength(), c.expectLength);
    EXPECT_EQ(doc.LowerFixed(), c.expectFixed);
  }
}

const std::string kComplement = ComplementBases(kSequence);

INSTANTIATE_TEST_SUITE_P(
    Cases, PrimerPlacementTest,
    ::testing::Values(
        TPlaceCase{"Place", true, false, 5, 22, "", At(kSequence, 5, 22), 5, 22, false},
        // A placed primer may be shorter than 10 bases, but the length kept for placing is 10.
        TPlaceCase{"ShortKeepsMinimumLength", true, false, 5, 5, "", At(kSequence, 5, 5), 5, 10, false},
        TPlaceCase{"StartZeroCountsAsOne", true, false, 0, 20, "", At(kSequence, 1, 20), 0, 20, false},
        TPlaceCase{"LastFittingStart", true, false, 281, 20, "", At(kSequence, 281, 20), 281, 20, false},
        // Out of range: the former text stays while the position is taken.
        TPlaceCase{"PastTheEndKeepsText", true, false, 282, 20, "", At(kSequence, 11, 20), 282, 20, false},
        TPlaceCase{"MinusOneErases", true, false, -1, 20, "", "", -1, 20, false},
        TPlaceCase{"FixAtPosition", true, true, 31, 18, "ignored", At(kSequence, 31, 18), 31, 18, true},
        TPlaceCase{"FixNearTheEndGetsFewer", true, true, 291, 20, "", At(kSequence, 291, 10), 291, 10, true},
        TPlaceCase{"CustomTextTrimmed", true, true, -1, 0, "  ACGTTTTTGGGCC \t", "ACGTTTTTGGGCC", -1, 13,
                   true},
        TPlaceCase{"BlankCustomReleases", true, true, -1, 0, "   ", At(kSequence, 11, 20), -1, 20, false},
        TPlaceCase{"HugeLengthIsSafe", true, false, 5, 2147483647, "", At(kSequence, 11, 20), 5, 2147483647,
                   false},
        TPlaceCase{"LowerPlace", false, false, 101, 25, "", At(kComplement, 101, 25), 101, 25, false},
        TPlaceCase{"LowerPastTheEndKeepsText", false, false, 290, 20, "", At(kComplement, 201, 20), 290, 20,
                   false},
        TPlaceCase{"LowerFixAtPosition", false, true, 150, 20, "", At(kComplement, 150, 20), 150, 20, true},
        TPlaceCase{"LowerCustom", false, true, -1, 0, "TTGGCCAATTGG", "TTGGCCAATTGG", -1, 12, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct TReleaseCase {
  const char* name;
  bool otherCustom;  // the other primer is a custom text instead of fixed at a position
  bool fixUpper;     // which side is fixed second
  bool otherErased;
};

void PrintTo(const TReleaseCase& c, std::ostream* os) { *os << c.name; }

class CrossReleaseTest : public ::testing::TestWithParam<TReleaseCase> {};

// Only one primer may be fixed: fixing one releases the other, erasing it only when it was custom.
TEST_P(CrossReleaseTest, FixingOneReleasesTheOther) {
  const TReleaseCase& c = GetParam();
  TPrimerMolInfo doc;
  doc.SetSequence(kSequence);
  int primerChanges = 0;
  if (c.fixUpper) {
    doc.SetLowerPrimer(true, c.otherCustom ? -1 : 201, 20, "AACCGGTTAACCGGTT");
    const std::string before = doc.LowerPrimer();
    doc.OnPrimerChange = [&](TMolInfo&) { ++primerChanges; };
    doc.SetUpperPrimer(true, 11, 20, "");
    EXPECT_FALSE(doc.LowerFixed());
    EXPECT_TRUE(doc.UpperFixed());
    EXPECT_EQ(doc.LowerPrimer(), c.otherErased ? "" : before);
    EXPECT_EQ(doc.LowerPos(), c.otherErased ? -1 : 201);
  } else {
    doc.SetUpperPrimer(true, c.otherCustom ? -1 : 11, 20, "AACCGGTTAACCGGTT");
    const std::string before = doc.UpperPrimer();
    doc.OnPrimerChange = [&](TMolInfo&) { ++primerChanges; };
    doc.SetLowerPrimer(true, 201, 20, "");
    EXPECT_FALSE(doc.UpperFixed());
    EXPECT_TRUE(doc.LowerFixed());
    EXPECT_EQ(doc.UpperPrimer(), c.otherErased ? "" : before);
    EXPECT_EQ(doc.UpperPos(), c.otherErased ? -1 : 11);
  }
  // The release happens under Updating: one notification for the whole call.
  EXPECT_EQ(primerChanges, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, CrossReleaseTest,
                         ::testing::Values(TReleaseCase{"UpperReleasesFixedLower", false, true, false},
                                           TReleaseCase{"UpperErasesCustomLower", true, true, true},
                                           TReleaseCase{"LowerReleasesFixedUpper", false, false, false},
                                           TReleaseCase{"LowerErasesCustomUpper", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TProductCase {
  int upperPos;
  int upperLen;
  int lowerPos;
  int lowerLen;
  int product;
};

void PrintTo(const TProductCase& c, std::ostream* os) {
  *os << "upper " << c.upperPos << "+" << c.upperLen << ", lower " << c.lowerPos;
}

class ProductTest : public ::testing::TestWithParam<TProductCase> {};

TEST_P(ProductTest, ProductIsLongerThanTwiceTheLowerPrimer) {
  const TProductCase& c = GetParam();
  TPrimerMolInfo doc;
  doc.SetSequence(kSequence);
  doc.SetUpperPrimer(false, c.upperPos, c.upperLen, "");
  doc.SetLowerPrimer(false, c.lowerPos, c.lowerLen, "");
  EXPECT_EQ(doc.ProductLength(), c.product);
  EXPECT_EQ(doc.ProductGC(), c.product ? CountGC(At(kSequence, c.upperPos, c.product)) : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProductTest,
    ::testing::Values(TProductCase{101, 20, 281, 20, 200}, TProductCase{101, 20, 120, 20, 0},
                      // 45 > 2 x 20: kept, although below the sum of both lengths.
                      TProductCase{101, 30, 126, 20, 45}, TProductCase{101, 20, 121, 20, 0},
                      TProductCase{101, 20, 122, 20, 41}, TProductCase{200, 20, 100, 20, 0}));

TEST(PrimerMolInfoTest, ClearingAPrimerDropsTheProductAndReports) {
  TPrimerMolInfo doc;
  doc.SetSequence(kSequence);
  doc.SetUpperPrimer(false, 101, 20, "");
  doc.SetLowerPrimer(false, 281, 20, "");
  EXPECT_FALSE(doc.UpperSelfAnnealing().empty());
  EXPECT_FALSE(doc.PairAnnealing().empty());
  EXPECT_GT(static_cast<unsigned char>(doc.UpperSelfAnnealing().back()), ' ');
  doc.ClearUpperPrimer(true);
  EXPECT_TRUE(doc.UpperFixed());
  EXPECT_EQ(doc.UpperLength(), 20);
  EXPECT_EQ(doc.ProductLength(), 0);
  EXPECT_TRUE(doc.UpperSelfAnnealing().empty());
  EXPECT_TRUE(doc.UpperLoops().empty());
  EXPECT_TRUE(doc.PairAnnealing().empty());
  EXPECT_FALSE(doc.LowerSelfAnnealing().empty());
}

// Reports are worked out on first read from the primers of their change; a new free-energy limit
// (Options > OK) works them out again, so no panel keeps the old limit's figures.
TEST(PrimerMolInfoTest, ReportsFollowTheLimitInForce) {
  TPrimerMolInfo doc;
  doc.SetSequence(kSequence);
  doc.SetUpperPrimer(false, 101, 20, "");
  doc.SetLowerPrimer(false, 281, 20, "");
  const std::string upper = doc.UpperPrimer();
  const std::string lower = doc.LowerPrimer53();
  const float old = doc.dGLimit();
  EXPECT_EQ(doc.PairAnnealing(), TrimmedDimers(upper, lower, old));
  const float limit = old - 2.5F;
  doc.SetAnalysisParams(200, 50, 7, limit, TTmMethod::Basic, TGraphMethod::MeltingTemp);
  EXPECT_NE(TrimmedDimers(upper, upper, limit), TrimmedDimers(upper, upper, old));
  EXPECT_EQ(doc.PairAnnealing(), TrimmedDimers(upper, lower, limit));
  EXPECT_EQ(doc.UpperSelfAnnealing(), TrimmedDimers(upper, upper, limit));
  EXPECT_EQ(doc.LowerSelfAnnealing(), TrimmedDimers(lower, lower, limit));
  EXPECT_EQ(doc.UpperLoops(), TrimmedLoops(upper, limit));
  EXPECT_EQ(doc.LowerLoops(), TrimmedLoops(lower, limit));
}

TEST(PrimerMolInfoTest, ProfileEnds) {
  TPrimerMolInfo doc;
  doc.SetSequence(kSequence);
  const int n = doc.SeqLength();
  EXPECT_EQ(doc.UpperProfileAt(19, kTm), -1);
  EXPECT_FLOAT_EQ(doc.UpperProfileAt(20, kTm), doc.PrimerTm(At(kSequence, 1, 20)));
  EXPECT_FLOAT_EQ(doc.UpperProfileAt(n, kTm), doc.PrimerTm(At(kSequence, n - 19, 20)));
  EXPECT_FLOAT_EQ(doc.LowerProfileAt(1, kTm), doc.PrimerTm(Reverse(At(kComplement, 1, 20))));
  EXPECT_FLOAT_EQ(doc.LowerProfileAt(n - 20, kTm), doc.PrimerTm(Reverse(At(kComplement, n - 20, 20))));
  // The last start of a lower primer is not covered.
  EXPECT_EQ(doc.LowerProfileAt(n - 19, kTm), -1);
  EXPECT_FLOAT_EQ(doc.UpperProfileAt(50, kDG), doc.PrimerDeltaG(At(kSequence, 31, 20)));
  EXPECT_FLOAT_EQ(doc.LowerProfileAt(50, kDG), doc.PrimerDeltaG(Reverse(At(kComplement, 50, 20))));
  for (const int pos : {-5, 0, n + 1, 1 << 30}) {
    EXPECT_EQ(doc.UpperProfileAt(pos, kTm), -1) << pos;
    EXPECT_EQ(doc.LowerProfileAt(pos, kDG), -1) << pos;
  }
  EXPECT_EQ(doc.UpperProfileAt(50, GraphMethodFromNumber(2)), -1);
  EXPECT_EQ(doc.LowerProfileAt(50, GraphMethodFromNumber(-1)), -1);
}

// A cached value must not outlive the length, method or sequence it was computed for.
TEST(PrimerMolInfoTest, ProfilesFollowLengthMethodAndSequence) {
  TPrimerMolInfo doc;
  doc.SetSequence(kSequence);
  const float tm20 = doc.UpperProfileAt(60, kTm);
  doc.SetUpperPrimer(false, 11, 25, "");
  EXPECT_EQ(doc.UpperProfileAt(24, kTm), -1);
  EXPECT_FLOAT_EQ(doc.UpperProfileAt(60, kTm), doc.PrimerTm(At(kSequence, 36, 25)));
  EXPECT_NE(doc.UpperProfileAt(60, kTm), tm20);

  doc.LowerProfileAt(60, kTm);
  doc.SetAnalysisParams(200, 50, 7, 0.5F, TTmMethod::Basic, TGraphMethod::MeltingTemp);
  EXPECT_FLOAT_EQ(doc.LowerProfileAt(60, kTm), TmBasic(Reverse(At(kComplement, 60, 20))));

  doc.SetSequence(Bases(100).substr(3));
  EXPECT_EQ(doc.UpperProfileAt(200, kTm), -1);
  EXPECT_FLOAT_EQ(doc.UpperProfileAt(60, kTm), doc.PrimerTm(doc.Sequence().substr(35, 25)));
}

struct TParamsCase {
  int dna, na, bases;
  float limit;
  int tm, graph;
  int expectDna, expectNa, expectBases;
};

void PrintTo(const TParamsCase& c, std::ostream* os) {
  *os << "dna " << c.dna << ", na " << c.na << ", bases " << c.bases;
}

class AnalysisParamsTest : public ::testing::TestWithParam<TParamsCase> {};

TEST_P(AnalysisParamsTest, ClampsAndStores) {
  const TParamsCase& c = GetParam();
  TPrimerMolInfo doc;
  doc.SetAnalysisParams(c.dna, c.na, c.bases, c.limit, TmMethodFromNumber(c.tm),
                        GraphMethodFromNumber(c.graph));
  EXPECT_EQ(doc.DNAConc(), c.expectDna);
  EXPECT_EQ(doc.NaConc(), c.expectNa);
  EXPECT_EQ(doc.BasesFromEnd(), c.expectBases);
  EXPECT_FLOAT_EQ(doc.dGLimit(), c.limit);
  EXPECT_EQ(static_cast<int>(doc.TmMethod()), c.tm);
  EXPECT_EQ(static_cast<int>(doc.GraphMethod()), c.graph);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalysisParamsTest,
                         ::testing::Values(TParamsCase{250, 75, 5, -1.5F, 1, 0, 250, 75, 5},
                                           TParamsCase{1, 0, 1, 0, 0, 1, 1, 1, 2},
                                           TParamsCase{0, -20, -3, 0.5F, 2, 1, 1, 1, 2},
                                           // 8 bits: a large tail length is capped, never negative.
                                           TParamsCase{200, 50, 200, 0.5F, 2, 1, 200, 50, 127}));

TEST(PrimerMolInfoTest, PrimerTmByMethod) {
  TPrimerMolInfo doc;
  const std::string primer = At(kSequence, 1, 20);
  EXPECT_EQ(doc.PrimerTm(""), 0);
  EXPECT_EQ(doc.PrimerDeltaG(""), 0);
  EXPECT_FLOAT_EQ(doc.PrimerTm(primer), TmNN(primer, 50, 200));
  doc.SetAnalysisParams(200, 80, 7, 0.5F, TTmMethod::SaltAdjusted, TGraphMethod::MeltingTemp);
  EXPECT_FLOAT_EQ(doc.PrimerTm(primer), TmSalt(primer, 80));
  doc.SetAnalysisParams(200, 80, 7, 0.5F, TTmMethod::Basic, TGraphMethod::MeltingTemp);
  EXPECT_FLOAT_EQ(doc.PrimerTm(primer), TmBasic(primer));
  doc.SetAnalysisParams(200, 80, 7, 0.5F, TTmMethod::SantaLucia, TGraphMethod::MeltingTemp);
  doc.SetSaltConditions(-1, 2, TSaltModel::Owczarzy2008);
  EXPECT_EQ(doc.MgConc(), 0);
  EXPECT_FLOAT_EQ(doc.PrimerTm(primer), TmSantaLucia(primer, {80, 200, 0, 2, TSaltModel::Owczarzy2008}));
  doc.SetAnalysisParams(200, 80, 7, 0.5F, TmMethodFromNumber(7), TGraphMethod::MeltingTemp);
  EXPECT_EQ(doc.PrimerTm(primer), 0);
  EXPECT_FLOAT_EQ(doc.PrimerDeltaG(primer), TailDeltaG(primer, 20, 25));
}

}  // namespace
}  // namespace vardelo
