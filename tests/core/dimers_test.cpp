#include "core/dimers.h"
#include "core/quickdimer.h"

#include "core/nucleotides.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "core/thermodynamics.h"

namespace vardelo {
namespace {

constexpr const char* kPalindrome = "GAATTCCGGAATTC";
constexpr const char* kPalindromeReversed = "CTTAAGGCCTTAAG";

int CountRecords(const std::string& report) {
  int count = 0;
  for (std::size_t p = report.find(" dG: "); p != std::string::npos; p = report.find(" dG: ", p + 1)) ++count;
  return count;
}

TEST(Dimers, SelfAnnealingReportLayout) {
  const std::string expected =
      "5'-GAATTCCGGAATTC-3'\r\n"
      "   ||||||||||||||   \r\n"
      "3'-CTTAAGGCCTTAAG-5'\r\n"
      " dG: -23.60 kcal/mol\r\n\r\n"
      "5'-GAATTCCGGAATTC-3'        \r\n"
      "           ||||||           \r\n"
      "        3'-CTTAAGGCCTTAAG-5'\r\n"
      " dG: -5.31 kcal/mol\r\n\r\n"
      "        5'-GAATTCCGGAATTC-3'\r\n"
      "           ||||||           \r\n"
      "3'-CTTAAGGCCTTAAG-5'        \r\n"
      " dG: -5.31 kcal/mol\r\n\r\n";
  EXPECT_EQ(AnalyzeDimers(kPalindrome, kPalindrome, 25, 0.5F), expected);
}

TEST(Dimers, HairpinReportLayout) {
  const std::string expected =
      "5'-GAATTCC \r\n"
      "   |||||  )\r\n"
      "3'-CTTAAGG \r\n"
      " dG: -3.61 kcal/mol\r\n\r\n";
  EXPECT_EQ(AnalyzeLoops(kPalindrome, 25, 0.5F), expected);
}

TEST(Dimers, DecimalSeparatorIsAParameter) {
  EXPECT_NE(AnalyzeLoops(kPalindrome, 25, 0.5F, ',').find(" dG: -3,61 kcal/mol"), std::string::npos);
}

struct TFoldCase {
  const char* name;
  std::string primer;
  int folds;
};

void PrintTo(const TFoldCase& c, std::ostream* os) { *os << c.name; }

class FoldCountTest : public testing::TestWithParam<TFoldCase> {};

// A limit of 100 keeps every fold step, so the record count is the number of folds.
TEST_P(FoldCountTest, FoldsTwicePerApexBeyondNineBases) {
  EXPECT_EQ(CountRecords(AnalyzeLoops(GetParam().primer, 25, 100.0F)), GetParam().folds);
}

INSTANTIATE_TEST_SUITE_P(Cases, FoldCountTest,
                         testing::Values(TFoldCase{"fourteen_mer", kPalindrome, 10},
                                         TFoldCase{"ten_mer", "ACGTACGTAC", 2},
                                         TFoldCase{"nine_mer", "ACGTACGTA", 1},
                                         // Shorter primers fold past the grid's edge and must not crash.
                                         TFoldCase{"five_mer", "ACGTA", 1}, TFoldCase{"three_mer", "ACG", 1},
                                         TFoldCase{"two_mer", "AC", 0},
                                         TFoldCase{"twenty_mer", "ACGTACGTACGTACGTACGT", 22}),
                         [](const auto& info) { return info.param.name; });

TEST(Dimers, EmptyPrimersGiveEmptyReports) {
  EXPECT_EQ(AnalyzeDimers("", kPalindrome, 25, 0.5F), "");
  EXPECT_EQ(AnalyzeDimers(kPalindrome, "", 25, 0.5F), "");
  EXPECT_EQ(AnalyzeLoops("", 25, 0.5F), "");
}

// Lower-case bases never pair: nothing qualifies, and with a limit of 100 only dG 100 alignments show.
TEST(Dimers, LowerCaseNeverPairs) {
  EXPECT_EQ(AnalyzeDimers("gaattccggaattc", "gaattccggaattc", 25, 0.5F), "  None!\r\n");
  EXPECT_EQ(AnalyzeLoops("gaattccggaattc", 25, 0.5F), "  None!\r\n");
  const std::string all = AnalyzeDimers("gaattccggaattc", "gaattccggaattc", 25, 100.0F);
  // Every overlap of at least 6 columns: 14 shifts in the first phase and 15 in the second.
  EXPECT_EQ(CountRecords(all), 29);
  EXPECT_EQ(all.find('|'), std::string::npos);
  EXPECT_EQ(QuickDimerDeltaG("gaattccggaattc", "cttaaggccttaag", 100.0F), 100.0F);
}

// Paired columns outside the best stretch keep their ':' marker.
TEST(Dimers, PairsOutsideTheBestStretchKeepColonMarker) {
  TTestArray grid(7, TGridColumn{});
  const std::string top = "GGGAGGA";
  const std::string bottom = "CCCACCA";
  for (std::size_t i = 0; i < grid.size(); ++i) {
    grid[i] = TGridColumn{top[i], IsComplementary(top[i], bottom[i]) ? ':' : char(0), bottom[i]};
  }
  const float dG = FindBestStretch(grid, false, 25);
  EXPECT_NEAR(dG, StretchDeltaG(grid, 0, 2, 25, false), 1e-6);
  EXPECT_EQ(grid[0][1], '|');
  EXPECT_EQ(grid[2][1], '|');
  EXPECT_EQ(grid[3][1], 0);
  EXPECT_EQ(grid[4][1], ':');  // a run of two is never judged
  EXPECT_EQ(grid[5][1], ':');
}

// A run reaching the last column is only judged when a non-pairing column follows it.
TEST(Dimers, RunAtTheGridEndIsNotJudged) {
  TTestArray grid(4, TGridColumn{});
  for (auto& column : grid) column = {'G', ':', 'C'};
  EXPECT_EQ(FindBestStretch(grid, false, 25), 100.0F);
}

struct TQuickCase {
  const char* name;
  std::string s1;
  std::string s2;
  float limit;
  float expected;
};

void PrintTo(const TQuickCase& c, std::ostream* os) { *os << c.name; }

class QuickDimerTest : public testing::TestWithParam<TQuickCase> {};

TEST_P(QuickDimerTest, LowestStretchOrFirstBelowLimit) {
  const TQuickCase& c = GetParam();
  EXPECT_NEAR(QuickDimerDeltaG(c.s1, c.s2, c.limit), c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuickDimerTest,
    testing::Values(TQuickCase{"whole_primer_lowest", kPalindrome, kPalindromeReversed, -100.0F, -23.5992F},
                    // Scanning order: the first stretch below the limit wins, not the most stable.
                    TQuickCase{"first_below_limit", kPalindrome, kPalindromeReversed, -5.0F, -5.3094F},
                    TQuickCase{"no_pairs", "AAAAAAAA", "AAAAAAAA", -100.0F, 100.0F},
                    // A limit above 100 still returns the first judged run, not the initial 100.
                    TQuickCase{"limit_above_initial", "AAGG", "TTCC", 200.0F, -3.4044F},
                    TQuickCase{"empty_strand", "", kPalindrome, -100.0F, 100.0F}),
    [](const auto& info) { return info.param.name; });

// Catches a fast path that skips or reorders a run, sums a stretch differently or mishandles strands
// of 64 bases and more, odd letters and limits that stop the scan early.
TEST(Dimers, QuickDimerMatchesPlainScan) {
  std::mt19937 random(7);
  static constexpr char kLetters[] = "ACGTACGTACGTacgN";
  const float limits[] = {-1e9F, -100.0F, -12.0F, -8.5F,  -5.0F,
                          -2.0F, 0.0F,    100.0F, 200.0F, std::numeric_limits<float>::quiet_NaN()};
  auto randomStrand = [&](int length, int letters) {
    std::string text(std::size_t(length), 'A');
    for (char& c : text) c = kLetters[random() % std::uint32_t(letters)];
    return text;
  };
  for (int round = 0; round < 20000; ++round) {
    const int longest = round % 10 == 0 ? 80 : 30;
    const int letters = round % 3 == 0 ? 16 : 4;
    const std::string s1 = randomStrand(int(random() % std::uint32_t(longest + 1)), letters);
    // Often the reverse of s1 itself, as the primer filters call it.
    std::string s2 = round % 2 == 0 ? std::string(s1.rbegin(), s1.rend())
                                    : randomStrand(int(random() % std::uint32_t(longest + 1)), letters);
    if (round % 5 == 0 && !s2.empty()) s2.erase(0, random() % s2.size());
    const float limit = limits[random() % std::size(limits)];
    const float fast = QuickDimerDeltaG(s1, s2, limit);
    const float plain = QuickDimerDeltaGScan(s1, s2, limit);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(fast), std::bit_cast<std::uint32_t>(plain))
        << s1 << " / " << s2 << " limit " << limit;
  }
  const std::string full(64, 'G');
  const std::string pairing(64, 'C');
  EXPECT_EQ(QuickDimerDeltaG(full, pairing, -1e9F), QuickDimerDeltaGScan(full, pairing, -1e9F));
}

// The search's self-dimer filters on a packed primer: its tail, or the whole primer, against the
// primer read backwards, bit for bit as the plain scan gives it.
TEST(QuickDimerDeltaG, PackedSelfDimerMatchesThePlainScan) {
  std::mt19937 random(20240611);
  static constexpr char kLetters[] = "ACGTNacgt";
  // The search's limits, ones that only long runs reach, and ones that every run or none passes.
  const float limits[] = {-1e9F, -30.0F, -9.0F, -4.5F, -2.0F, -1.5F, -1.0F, 0.0F, 100.0F, 150.0F};
  for (int round = 0; round < 40000; ++round) {
    std::string p(std::size_t(1 + random() % 64), 'A');
    const std::uint32_t letters = round % 4 == 0 ? 9 : 4;
    for (char& c : p) c = kLetters[random() % letters];
    const int tail = int(random() % 70);
    const float limit = limits[random() % std::size(limits)];
    const std::string reversed(p.rbegin(), p.rend());
    const std::string last = p.substr(p.size() - std::min<std::size_t>(std::size_t(tail), p.size()));
    const float packed = QuickSelfDimerDeltaG(PackDimerStrand(p), tail, limit);
    const float plain = QuickDimerDeltaGScan(last, reversed, limit);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(packed), std::bit_cast<std::uint32_t>(plain))
        << p << " tail " << tail << " limit " << limit;
    ASSERT_EQ(QuickSelfDimerBelow(PackDimerStrand(p), tail, limit), !(plain >= limit))
        << p << " tail " << tail << " limit " << limit;
  }
}

}  // namespace
}  // namespace vardelo
