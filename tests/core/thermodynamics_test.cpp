#include "core/thermodynamics.h"

#include <gtest/gtest.h>

#include <string>

namespace vardelo {
namespace {

constexpr const char* k20mer = "ACGTACGTACGTACGTACGT";

struct TTmCase {
  const char* name;
  std::string seq;
  int naConc;
  int dnaConc;
  float basic;
  float salt;
  float nn;
};

void PrintTo(const TTmCase& c, std::ostream* os) { *os << c.name; }

class TmTest : public testing::TestWithParam<TTmCase> {};

TEST_P(TmTest, ThreeMethods) {
  const TTmCase& c = GetParam();
  EXPECT_NEAR(TmBasic(c.seq), c.basic, 0.005);
  EXPECT_NEAR(TmSalt(c.seq, c.naConc), c.salt, 0.005);
  EXPECT_NEAR(TmNN(c.seq, c.naConc, c.dnaConc), c.nn, 0.005);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TmTest,
    testing::Values(TTmCase{"twenty_mer", k20mer, 50, 200, 60.0F, 58.40F, 55.65F},
                    TTmCase{"twenty_mer_250nM", k20mer, 50, 250, 60.0F, 58.40F, 56.02F},
                    TTmCase{"ten_mer_short_salt_formula", "ACGTACGTAC", 50, 200, 30.0F, 9.70F, 15.56F},
                    TTmCase{"seven_mer_has_no_salt_tm", "GGGCCCA", 50, 200, 26.0F, 0.0F, 25.44F},
                    // Lower case finds no nearest-neighbour pair; the Tm clamps to 0.
                    TTmCase{"lower_case", "acgtacgtacgtacgtacgt", 50, 200, 60.0F, 58.40F, 0.0F},
                    TTmCase{"single_base", "G", 50, 200, 4.0F, 0.0F, 0.0F},
                    TTmCase{"empty", "", 50, 200, -1.0F, -1.0F, 0.0F}),
    [](const auto& info) { return info.param.name; });

// A stored method number is the byte it always was: out of the list gives no Tm, and a number past
// 255 wraps instead of failing.
TEST(Thermodynamics, PrimerTmByStoredMethod) {
  const std::string primer = "GATTACAGATTACAGGCCTA";
  EXPECT_EQ(PrimerTmBy(TmMethodFromNumber(0), primer, 80, 300), TmBasic(primer));
  EXPECT_EQ(PrimerTmBy(TmMethodFromNumber(1), primer, 80, 300), TmSalt(primer, 80));
  EXPECT_EQ(PrimerTmBy(TmMethodFromNumber(2), primer, 80, 300), TmNN(primer, 80, 300));
  EXPECT_EQ(PrimerTmBy(TmMethodFromNumber(258), primer, 80, 300), TmNN(primer, 80, 300));
  EXPECT_EQ(PrimerTmBy(TmMethodFromNumber(7), primer, 80, 300), 0);
  EXPECT_EQ(PrimerTmBy(TmMethodFromNumber(-1), primer, 80, 300), 0);
  EXPECT_EQ(PrimerTmBy(TTmMethod::Basic, "", 80, 300), 0);
}

TEST(Thermodynamics, ProductAndAnnealingTm) {
  std::string product;
  for (int i = 0; i < 100; ++i) product += "GA";
  EXPECT_NEAR(ProductTm(product, 50), 77.03, 0.005);
  EXPECT_EQ(ProductTm("", 50), 0.0F);
  EXPECT_NEAR(AnnealingTm(60, 56, 80), 0.3 * 58 + 0.7 * 80 - 14.9, 1e-4);
}

TEST(Thermodynamics, DeltaG25IncludesInitiation) {
  EXPECT_NEAR(DeltaG25("AA"), 1.2704, 1e-4);
  EXPECT_NEAR(DeltaG25("GC"), 0.0750, 1e-4);
  EXPECT_NEAR(DeltaG25("A"), 3.2184, 1e-4);
  EXPECT_NEAR(DeltaG25(""), 3.2184, 1e-4);
  EXPECT_NEAR(DeltaG25(k20mer), -32.16, 0.005);
}

struct TTailCase {
  const char* name;
  std::string seq;
  int n;
  float expected;
};

void PrintTo(const TTailCase& c, std::ostream* os) { *os << c.name; }

class TailDeltaGTest : public testing::TestWithParam<TTailCase> {};

TEST_P(TailDeltaGTest, SumsThreePrimePairs) {
  EXPECT_NEAR(TailDeltaG(GetParam().seq, GetParam().n, 25), GetParam().expected, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Cases, TailDeltaGTest,
                         testing::Values(TTailCase{"whole_primer", k20mer, 20, -35.38F},
                                         TTailCase{"last_five", k20mer, 5, -7.27F},
                                         TTailCase{"n_beyond_length_covers_all", k20mer, 50, -35.38F},
                                         TTailCase{"n_one", k20mer, 1, 0.0F},
                                         TTailCase{"n_zero", k20mer, 0, 0.0F},
                                         TTailCase{"unknown_pairs_add_nothing", "NNNNCG", 6, -3.6156F}),
                         [](const auto& info) { return info.param.name; });

// The sum must be taken in single precision step by step, not in double and rounded once.
TEST(Thermodynamics, TailDeltaGAccumulatesInSinglePrecision) {
  const std::string seq = "ACGTTGCAAGCTTCGAGGCCTTAACCGGATATCGCG";
  float sum = 0;
  TNearestNeighbour nn;
  for (std::size_t i = seq.size() - 1; i > 0; --i) {
    ASSERT_TRUE(LookupNearestNeighbour(seq[i - 1], seq[i], nn));
    sum = static_cast<float>(sum + (double(nn.dH) - 310.0 * double(nn.dS) / 1000.0));
  }
  EXPECT_EQ(TailDeltaG(seq, int(seq.size()), 37), sum);
}

}  // namespace
}  // namespace vardelo
