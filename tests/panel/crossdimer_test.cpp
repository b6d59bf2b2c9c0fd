#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "core/dimers.h"
#include "core/duplexenergy.h"
#include "core/nucleotides.h"
#include "panel/crossdimermatrix.h"
#include "panel/duplexscan.h"

namespace vardelo {
namespace {

const TDuplexEnergies& Energies() {
  static const TDuplexEnergies energies = DuplexEnergiesAt(37.0, TTmConditions{});
  return energies;
}

TDuplexPair Best(const std::string& a, const std::string& b) {
  return BestDuplexes(PackDuplexStrand(a), PackDuplexStrand(b), Energies());
}

// A's 3' end and B's 3' end are complementary over eight bases; C and D only at their 5' ends.
const std::string kA = "TATAACATCACAGGCGTGCC";
const std::string kB = "AATTAAACTACAGGCACGCC";
const std::string kC = "GCTGCGCCTACACTCAACCA";
const std::string kD = "GGCGCAGCATATCAATCATC";

TEST(CrossDimerTest, CellsDoNotDependOnTheOrderOfThePrimers) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {kA, kB},
      {kC, kD},
      {kA, kA},
      {"ACGTNACGTTTGCA", "TGCAAACGTNACGT"},
      {"GGGGCCCCAT", "ATGGGGCCCCATATATATATGGCC"},
      {std::string(70, 'G') + "CC", "GGCC" + std::string(65, 'C')},  // past the 64-base planes
      {"AC", "GT"},
  };
  for (const auto& [a, b] : cases) {
    SCOPED_TRACE(a + " / " + b);
    const TDuplexPair forward = Best(a, b);
    const TDuplexPair backward = Best(b, a);
    EXPECT_EQ(forward.extensible.dG, backward.extensible.dG);
    EXPECT_EQ(forward.any.dG, backward.any.dG);
    EXPECT_LE(forward.any.dG, forward.extensible.dG);
  }
}

TEST(CrossDimerTest, PlantedThreePrimeComplementIsExtensible) {
  const TDuplexPair planted = Best(kA, kB);
  EXPECT_LE(planted.extensible.dG, -6.0F);
  EXPECT_EQ(planted.extensible.dG, planted.any.dG);
  // The eight planted pairs, flush with both 3' ends.
  const TDuplex& helix = planted.extensible;
  EXPECT_EQ(helix.last - helix.first, 7);
}

TEST(CrossDimerTest, FivePrimeOnlyComplementIsNotExtensible) {
  const TDuplexPair fivePrime = Best(kC, kD);
  EXPECT_LE(fivePrime.any.dG, -6.0F);
  EXPECT_GT(fivePrime.extensible.dG, -6.0F);
  EXPECT_LT(fivePrime.any.dG, fivePrime.extensible.dG - 3.0F);
}

// The matrix and the in-silico PCR's sites must give one primer and its complement the same dG.
TEST(CrossDimerTest, FullDuplexAgreesWithTheSiteThermodynamics) {
  const TTmConditions conditions;
  for (const std::string primer : {"GCGGCCTTAAGCCGTA", "ATTGCAGTCCGATGCAAGTC", "ACGTACGT"}) {
    SCOPED_TRACE(primer);
    const std::string complement = ComplementBases(primer);
    const float site = DuplexDeltaG(DuplexEnergy(primer, complement, 0, conditions), conditions, 37.0);
    const TDuplexPair best = Best(primer, Reverse(complement));
    EXPECT_NEAR(best.any.dG, site, 1e-3);
    EXPECT_EQ(best.extensible.dG, best.any.dG);
  }
}

TEST(CrossDimerTest, NoPairingGivesNoDuplex) {
  const TDuplexPair none = Best("AAAAAAAAAA", "AAAAAAAAAA");
  EXPECT_EQ(none.any.dG, 0.0F);
  EXPECT_EQ(none.any.first, -1);
}

TEST(CrossDimerTest, DuplexIsDrawnAsTheDimerReportDrawsIt) {
  const TDuplexPair planted = Best(kA, kB);
  const std::string top = planted.swapped ? kB : kA;
  const std::string bottom = planted.swapped ? kA : kB;
  const std::string report = FormatDimerReport({DuplexRecord(top, bottom, planted.extensible)});
  EXPECT_NE(report.find("||||||||"), std::string::npos) << report;
  EXPECT_NE(report.find("5'-" + top + "-3'"), std::string::npos) << report;
  EXPECT_NE(report.find(" dG: -"), std::string::npos) << report;
}

TEST(CrossDimerTest, MatrixHoldsEveryUnorderedPairOnAnyNumberOfThreads) {
  const std::vector<std::string> primers = {kA, kB, kC, kD, "ACGTACGTAC"};
  const TCrossDimerMatrix one(primers, Energies(), 1);
  const TCrossDimerMatrix two(primers, Energies(), 2);
  ASSERT_TRUE(one.Complete());
  for (int a = 0; a < 5; ++a) {
    for (int b = 0; b < 5; ++b) {
      const TDuplexPair best = Best(primers[std::size_t(a)], primers[std::size_t(b)]);
      EXPECT_EQ(one.Cell(a, b).extensible, best.extensible.dG);
      EXPECT_EQ(one.Cell(a, b).any, best.any.dG);
      EXPECT_EQ(two.Cell(a, b).any, one.Cell(b, a).any);
    }
  }
  const std::atomic<bool> stop{true};
  EXPECT_FALSE(TCrossDimerMatrix(primers, Energies(), 2, &stop).Complete());
}

}  // namespace
}  // namespace vardelo
