// Pairs placed at their own products in a small genome, and products between pairs kept apart.
#include "panel/genomeplacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "panel/primertable.h"

namespace vardelo {
namespace {

constexpr const char* kALeft = "ATACACGTCAGCACGAAACT";
constexpr const char* kARight = "TGTTGGCCCAGTGTGAATCG";
constexpr const char* kBLeft = "GATGCATACGCCTTTACTTG";
constexpr const char* kBRight = "CTGTGTCCACCCCATCGGAC";

std::string ReverseComplement(const std::string& text) {
  std::string out(text.rbegin(), text.rend());
  for (char& c : out) c = c == 'A' ? 'T' : c == 'T' ? 'A' : c == 'C' ? 'G' : 'C';
  return out;
}

// 20 kb of random bases with A's and B's products, and B_LEFT facing A_RIGHT far from both: a product
// that only a tube holding both pairs makes.
std::string Genome() {
  std::mt19937 random(11);
  std::string bases(20000, 'A');
  for (char& c : bases) c = "ACGT"[random() % 4];
  const auto plant = [&](std::size_t at, const std::string& text) { bases.replace(at, text.size(), text); };
  plant(1000, kALeft);
  plant(1300, ReverseComplement(kARight));
  plant(8000, kBLeft);
  plant(8300, ReverseComplement(kBRight));
  plant(15000, kBLeft);
  plant(15200, ReverseComplement(kARight));
  return ">chr1 test\n" + bases + "\n";
}

TEST(GenomePlacementTest, PairsTakeTheirOwnProductAndAProductBetweenPairsIsAHardConflict) {
  const std::string path = (std::filesystem::temp_directory_path() / "vardelo-genomeplacement.fa").string();
  std::ofstream(path) << Genome();
  // C's primers bind nowhere; its table position must not survive the genome's word.
  TPrimerSet set = PairPrimers(ReadPrimerBed(
      std::string(".\t0\t0\tA_LEFT\t1\t+\t") + kALeft + "\n" + ".\t0\t0\tA_RIGHT\t1\t-\t" + kARight + "\n" +
      ".\t0\t0\tB_LEFT\t1\t+\t" + kBLeft + "\n" + ".\t0\t0\tB_RIGHT\t1\t-\t" + kBRight + "\n" +
      "chr1\t50\t70\tC_LEFT\t1\t+\tGAAACAGAACTCGGGTAATT\n"
      "chr1\t300\t320\tC_RIGHT\t1\t-\tCTTAAGGGTTAAGTAAGTGT\n"));
  const TGenomePlacement placement = PlaceOnGenome(set, path, TBindingRules{}, TTmConditions{});
  std::filesystem::remove(path);

  ASSERT_EQ(placement.conflicts.size(), 1U);
  EXPECT_EQ(placement.conflicts[0].pairA, 0);
  EXPECT_EQ(placement.conflicts[0].pairB, 1);
  EXPECT_EQ(placement.conflicts[0].reason,
            "product of B_LEFT and A_RIGHT at chr1:15001-15220 (220 bp, likely)");
  EXPECT_EQ(placement.warnings, std::vector<std::string>{"pair C makes no product of its own in the genome"});

  const auto expectSpan = [](const std::optional<TRecordSpan>& span, std::int64_t start, std::int64_t end) {
    ASSERT_TRUE(span.has_value());
    EXPECT_EQ(span->chrom, "chr1");
    EXPECT_EQ(span->start, start);
    EXPECT_EQ(span->end, end);
  };
  expectSpan(set.pairs[0].amplicon, 1000, 1320);
  expectSpan(set.pairs[0].primers[0].site, 1000, 1020);
  expectSpan(set.pairs[0].primers[1].site, 1300, 1320);
  expectSpan(set.pairs[1].amplicon, 8000, 8320);
  EXPECT_FALSE(set.pairs[2].amplicon.has_value());
  EXPECT_FALSE(set.pairs[2].primers[0].site.has_value());
}

}  // namespace
}  // namespace vardelo
