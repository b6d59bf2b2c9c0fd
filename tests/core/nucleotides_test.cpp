#include "core/nucleotides.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace vardelo {
namespace {

struct TFilterCase {
  const char* name;
  std::string text;
  bool upperCase;
  std::string sequence;
  std::string complement;
};

void PrintTo(const TFilterCase& c, std::ostream* os) { *os << c.name; }

class FilterSequenceTest : public testing::TestWithParam<TFilterCase> {};

TEST_P(FilterSequenceTest, KeepsAlphabetLettersAndComplementsThem) {
  const TFilterCase& c = GetParam();
  std::string sequence = "old";
  std::string complement = "old";
  FilterSequence(c.text, false, c.upperCase, sequence, complement);
  EXPECT_EQ(sequence, c.sequence);
  EXPECT_EQ(complement, c.complement);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterSequenceTest,
    testing::Values(
        TFilterCase{"uracil_and_unknown_letters_dropped", " acgu-xyz ", true, "ACGY", "TGCY"},
        TFilterCase{"lower_case_output", " acgu-xyz ", false, "acgy", "tgcy"},
        TFilterCase{"ambiguity_letters_stand_for_themselves", "MKRYNB", true, "MKRYNB", "MKRYNB"},
        TFilterCase{"digits_only_give_empty_strands", " 12 34\r\n", true, "", ""},
        // An empty text must leave the complement output untouched.
        TFilterCase{"empty_text_keeps_complement", "", true, "", "old"},
        TFilterCase{"blank_text_keeps_complement", " \t\r\n", true, "", "old"},
        TFilterCase{"control_bytes_and_high_bytes_dropped", std::string("A\0C\x95G\xe9T", 7), true, "ACGT",
                    "TGCA"}),
    [](const auto& info) { return info.param.name; });

TEST(Nucleotides, ComplementBasesKeepsCaseAndTurnsOthersIntoN) {
  EXPECT_EQ(ComplementBases("AcgTNx"), "TgcANN");
  EXPECT_EQ(ComplementBases(""), "");
  // Every byte, against the rule spelled out.
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string complement = ComplementBases(all);
  const std::string_view from = "ACGTacgt";
  const std::string_view to = "TGCAtgca";
  for (int b = 0; b < 256; ++b) {
    const std::size_t k = from.find(static_cast<char>(b));
    EXPECT_EQ(complement[std::size_t(b)], k == std::string_view::npos ? 'N' : to[k]) << b;
  }
}

TEST(Nucleotides, CountsGCInEitherCaseAndUnresolvedAfterTrimming) {
  EXPECT_EQ(CountGC("GCgcATat"), 4);
  EXPECT_EQ(CountUnresolved("\r\nACGTNNRY\r\n"), 4);
  EXPECT_EQ(CountUnresolved(""), 0);
  EXPECT_EQ(CountUnresolved("acgt"), 0);
}

TEST(Nucleotides, WeightAndExtinction) {
  EXPECT_FLOAT_EQ(MolecularWeight("ACGT"), 313.21F + 289.18F + 329.21F + 304.2F);
  EXPECT_FLOAT_EQ(MolecularWeight("acgt"), MolecularWeight("ACGT"));
  EXPECT_EQ(MolecularWeight(""), 0.0F);
  EXPECT_EQ(ExtinctionCoefficient("ACGT"), 42660);
  EXPECT_EQ(ExtinctionCoefficient("NNU"), 0);
  // A whole sequence must not overflow the sum.
  EXPECT_EQ(ExtinctionCoefficient(std::string(200000, 'A')), std::int64_t{200000} * 15200);
  EXPECT_NEAR(ConcentrationPerA260(42660), 23.44, 0.005);
  // A primer without A, C, G or T has no concentration figure, not a division by zero.
  EXPECT_EQ(ConcentrationPerA260(0), 0.0);
  EXPECT_EQ(MicrogramsPerA260(0, 0), 0.0);
}

TEST(Nucleotides, MolecularWeightAccumulatesInSinglePrecision) {
  const std::string primer(1000, 'T');
  float expected = 0;
  for (int i = 0; i < 1000; ++i) expected += 304.2F;
  EXPECT_EQ(MolecularWeight(primer), expected);
}

TEST(Nucleotides, OnlyUpperCaseWatsonCrickPairsAreComplementary) {
  EXPECT_TRUE(IsComplementary('A', 'T'));
  EXPECT_TRUE(IsComplementary('T', 'A'));
  EXPECT_TRUE(IsComplementary('C', 'G'));
  EXPECT_TRUE(IsComplementary('G', 'C'));
  EXPECT_FALSE(IsComplementary('a', 't'));
  EXPECT_FALSE(IsComplementary('A', 'A'));
  EXPECT_FALSE(IsComplementary('N', 'N'));
  EXPECT_FALSE(IsComplementary('G', 'T'));
}

struct TMaskCase {
  const char* name;
  std::string sequence;
  int n;
  std::string masked;
};

void PrintTo(const TMaskCase& c, std::ostream* os) { *os << c.name; }

class MaskRepeatsTest : public testing::TestWithParam<TMaskCase> {};

TEST_P(MaskRepeatsTest, MasksRunsAndRewritesComplement) {
  const TMaskCase& c = GetParam();
  std::string sequence = c.sequence;
  std::string complement;
  MaskRepeats(sequence, complement, c.n);
  EXPECT_EQ(sequence, c.masked);
  EXPECT_EQ(complement, ComplementBases(c.masked));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaskRepeatsTest,
    testing::Values(TMaskCase{"mononucleotide_run", "xAAAAAAAy", 5, "xNNNNNNNy"},
                    TMaskCase{"dinucleotide_run", "xATATATATy", 5, "xNNNNNNNNy"},
                    TMaskCase{"two_runs_counted_separately", "AAAAAACGCAAAAAAG", 5, "NNNNNNCGCNNNNNNG"},
                    TMaskCase{"run_too_short", "xAAAAy", 5, "xAAAAy"},
                    // The shorter final window must end the walk, not run past the sequence.
                    TMaskCase{"dinucleotide_run_to_last_base", "CGCATATATAT", 5, "CGCNNNNNNNN"},
                    TMaskCase{"mononucleotide_run_to_last_base", "CGAAAAAAA", 5, "CGNNNNNNN"},
                    // k starts at n although the two-letter core has only n-1 characters.
                    TMaskCase{"count_starts_at_n", "xATATGy", 5, "xNNNNNy"},
                    TMaskCase{"reversed_pattern_extends_run", "CTCTCTC", 4, "NNNNNNC"},
                    TMaskCase{"lower_case_not_matched", "xaaaaaaay", 5, "xaaaaaaay"},
                    TMaskCase{"zero_length_masks_nothing", "ATATAT", 0, "ATATAT"}),
    [](const auto& info) { return info.param.name; });

// The straightforward masking the fast MaskRepeats must agree with: each pattern's core searched with
// string::find, then extended window by window.
void ReferenceMaskRepeats(std::string& sequence, std::string& complement, int n) {
  static constexpr std::string_view kPatterns[] = {"A", "T", "C", "G", "AT", "CT", "GT", "AC", "GC", "AG"};
  for (const std::string_view pattern : kPatterns) {
    const int repeats = pattern.size() == 1 ? n : n / 2;
    if (repeats <= 0) continue;
    std::string core;
    for (int r = 0; r < repeats; ++r) core += pattern;
    const std::string reversed(pattern.rbegin(), pattern.rend());
    std::size_t from = 0;
    for (;;) {
      const std::size_t start = sequence.find(core, from);
      if (start == std::string::npos) break;
      std::size_t count = std::size_t(n);
      for (std::size_t i = start + core.size(); i < sequence.size(); ++i) {
        const std::string_view window = std::string_view(sequence).substr(i, pattern.size());
        if (window != pattern && window != reversed) break;
        ++count;
      }
      const std::size_t end = std::min(sequence.size(), start + count);
      std::fill(sequence.begin() + std::ptrdiff_t(start), sequence.begin() + std::ptrdiff_t(end), 'N');
      from = start;
    }
  }
  complement = ComplementBases(sequence);
}

// Catches a fast path that misses a run starting out of phase, runs touching each other or a mask
// from an earlier pattern, the odd-length extension, runs at either end, and lower-case letters.
TEST(MaskRepeats, MatchesStraightforwardMasking) {
  std::mt19937 random(11);
  static constexpr const char* kAlphabets[] = {"ACGT", "AT", "CG", "ACGTN", "ACGTacgt", "AAATTTCG"};
  for (int round = 0; round < 3000; ++round) {
    const std::string alphabet = kAlphabets[round % std::size(kAlphabets)];
    std::string sequence;
    const int pieces = int(random() % 12);
    for (int k = 0; k < pieces; ++k) {
      // Random letters, mononucleotide runs and dinucleotide runs of random phase and length.
      const int kind = int(random() % 3);
      const int length = int(random() % 14);
      const char a = alphabet[random() % alphabet.size()];
      const char b = alphabet[random() % alphabet.size()];
      for (int i = 0; i < length; ++i) {
        sequence += kind == 0 ? alphabet[random() % alphabet.size()] : kind == 1 ? a : (i % 2 == 0 ? a : b);
      }
    }
    const int n = int(random() % 11) - 1;
    std::string fast = sequence;
    std::string plain = sequence;
    std::string fastComplement = "unchanged";
    std::string plainComplement = "unchanged";
    MaskRepeats(fast, fastComplement, n);
    ReferenceMaskRepeats(plain, plainComplement, n);
    ASSERT_EQ(fast, plain) << sequence << " n " << n;
    ASSERT_EQ(fastComplement, plainComplement);
  }
}

}  // namespace
}  // namespace vardelo
