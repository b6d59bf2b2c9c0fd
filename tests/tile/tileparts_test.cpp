// The parts of a walk: where a primer mismatches a variant genome, the amplicon range and the
// settings' consistency, and the host check that makes a walk avoid the primers of an extra product.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "tile/hostcheck.h"
#include "tile/pairchoice.h"
#include "tile/pooldimers.h"
#include "tile/tilerun.h"
#include "tile/tilesettings.h"
#include "tile/variantcheck.h"
#include "tile/variantgenomes.h"
#include "tilesupport.h"

namespace vardelo {
namespace {

using testing::RandomBases;
using testing::TileInput;

std::string ReverseComplement(std::string bases) {
  std::reverse(bases.begin(), bases.end());
  for (char& c : bases) c = c == 'A' ? 'T' : c == 'T' ? 'A' : c == 'C' ? 'G' : 'C';
  return bases;
}

TEST(VariantGenomes, FindsMismatchesFromTheThreePrimeEndOnEitherStrand) {
  const std::string primer = "ACGTTGCAGGCTAGCTTACGAG";  // 22 bases
  const std::string flank = RandomBases(300, 5);
  struct TCase {
    const char* what;
    std::vector<int> changes;  // from the 3' end
    bool minus;                // the genome holds the primer's reverse complement
    bool found;
    bool seed;
  };
  const TCase cases[] = {
      {"perfect", {}, false, true, false},
      {"3'-terminal base", {1}, false, true, true},
      {"outside the seed", {13, 20}, false, true, false},
      {"seed, minus strand", {4}, true, true, true},
      {"two outside, minus strand", {15, 22}, true, true, false},
      {"beyond reach", {2, 5, 8, 11, 14, 17, 20}, false, false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string site = primer;
    for (const int place : c.changes) {
      char& base = site[site.size() - std::size_t(place)];
      base = base == 'A' ? 'C' : 'A';
    }
    const std::string genome = flank + (c.minus ? ReverseComplement(site) : site) + flank;
    const TVariantGenomes genomes({{"g", genome}});
    const std::vector<TVariantMismatch> found = genomes.Mismatches(primer);
    EXPECT_EQ(genomes.SeedClean(primer), !c.seed);
    if (c.changes.empty()) {
      EXPECT_TRUE(found.empty());
      continue;
    }
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].Found, c.found);
    if (c.found) {
      EXPECT_EQ(found[0].FromThree, c.changes);
    }
  }
}

// The in-silico check of a scheme's primers names each genome's mismatches from the 3' end, a
// 3'-terminal one included (the default binding rules would drop that site), and flags seed mismatches
// and missing sites only.
TEST(VariantCheck, ReportsTheBestSiteOfEachPrimerOnEachGenome) {
  const std::string upper = "ACGTTGCAGGCTAGCTTACGAG";
  const std::string lower = "TTGCCAGTACGGATCAGTCCAT";
  const auto changed = [](std::string primer, int fromThree) {
    char& base = primer[primer.size() - std::size_t(fromThree)];
    base = base == 'A' ? 'C' : 'A';
    return primer;
  };
  const std::string path = ::testing::TempDir() + "/tile_variants.fa";
  {
    std::ofstream out(path);
    // The lower primer reads on the minus strand, as it does on the reference.
    out << ">same\n"
        << RandomBases(200, 1) << upper << RandomBases(300, 2) << ReverseComplement(lower) << "\n"
        << ">terminal\n"
        << RandomBases(200, 3) << changed(upper, 1) << RandomBases(300, 4)
        << ReverseComplement(changed(lower, 16)) << "\n"
        << ">without\n"
        << RandomBases(800, 5) << "\n";
  }
  const TVariantGenomes genomes(path);
  TTileScheme scheme;
  scheme.Amplicons.resize(1);
  scheme.Amplicons[0].UpperSequence = upper;
  scheme.Amplicons[0].LowerSequence = lower;
  const std::set<std::string> flagged = CheckVariantPrimers(path, genomes, {&scheme, 1}, TTmConditions{});
  EXPECT_EQ(flagged, (std::set<std::string>{upper, lower}));
  struct TCase {
    const std::vector<TVariantMismatch>& sites;
    std::size_t index;
    const char* genome;
    std::vector<int> fromThree;
    bool found;
    bool seed;
  };
  const TTileAmplicon& a = scheme.Amplicons[0];
  ASSERT_EQ(a.UpperVariants.size(), 2U);
  ASSERT_EQ(a.LowerVariants.size(), 2U);
  for (const TCase& c : {TCase{a.UpperVariants, 0, "terminal", {1}, true, true},
                         TCase{a.UpperVariants, 1, "without", {}, false, true},
                         TCase{a.LowerVariants, 0, "terminal", {16}, true, false},
                         TCase{a.LowerVariants, 1, "without", {}, false, true}}) {
    const TVariantMismatch& site = c.sites[c.index];
    EXPECT_EQ(site.Genome, c.genome);
    EXPECT_EQ(site.FromThree, c.fromThree) << c.genome;
    EXPECT_EQ(site.Found, c.found) << c.genome;
    EXPECT_EQ(site.InSeed, c.seed) << c.genome;
  }
}

TEST(TileSettings, AmpliconRangeAndConsistency) {
  struct TCase {
    const char* text;
    bool valid;
  };
  for (const TCase c :
       {TCase{"350-450", true}, TCase{"400-400", true}, TCase{"450-350", false}, TCase{"39-100", false},
        TCase{"400", false}, TCase{"a-500", false}, TCase{"300-200000", false}, TCase{"300-", false}}) {
    EXPECT_EQ(ParseAmpliconRange(c.text).has_value(), c.valid) << c.text;
  }
  TTileSettings settings;
  EXPECT_FALSE(TileSettingsProblem(settings, 22));
  // The next amplicon could never pass this one's end.
  settings.AmpliconMin = 120;
  EXPECT_TRUE(TileSettingsProblem(settings, 22));
}

TEST(TileSettings, RelaxationsStayWithinTheirBounds) {
  TSearchSnapshot base;
  base.PrimerLowestTm = 50;
  base.PrimerHighestGC = 70;
  const TRelaxBounds bounds;  // Tm 2 °C, G+C 5 %
  struct TCase {
    const char* key;
    double to;
    bool within;
  };
  for (const TCase c : {TCase{"PrimerLowestTm", 48, true}, TCase{"PrimerLowestTm", 47.5, false},
                        TCase{"PrimerHighestGC", 75, true}, TCase{"PrimerHighestGC", 76, false},
                        TCase{"CBMeltingTempChecked", 0, false}, TCase{"PCRHighestLength", 1100, false}}) {
    EXPECT_EQ(WithinRelaxBounds(c.key, c.to, base, bounds), c.within) << c.key << " " << c.to;
  }
}

// Above the exact size the pools scan only partners whose 3' ends can pair: the worst cell of a pair
// that does must still be found.
TEST(PoolDimers, LargePoolsStillFindAPairedThreePrimeEnd) {
  const TDuplexEnergies energies = DuplexEnergiesAt(37, TTmConditions{});
  const std::string probe = "TTGACCTAGCATGCGGCCGC";
  const std::string partner = "ACCTAGGCGGCCGCATGCTA";  // pairs probe's 3' end
  TPoolDimers exact(1, energies);
  exact.Add(1, partner, "partner");
  TPoolDimers large(1, energies);
  for (std::size_t k = 0; k <= TPoolDimers::kExactPoolSize; ++k) large.Add(1, RandomBases(20, 100 + k), "r");
  large.Add(1, partner, "partner");
  int where = -1;
  const float dG = large.WorstWith(1, probe, &where);
  EXPECT_LT(exact.WorstWith(1, probe), -6);
  EXPECT_LE(dG, exact.WorstWith(1, probe));
}

// A pair with a dimer at the veto must lose to one that avoids it however far down the rank that one
// is: past the first 16 pairs the scan goes on while the best fit is poor.
TEST(PairChoice, AVetoedDimerLosesToAPairFarDownTheRank) {
  const TDuplexEnergies energies = DuplexEnergiesAt(37, TTmConditions{});
  const std::string probe = "TTGACCTAGCATGCGGCCGC";
  TPoolDimers pools(1, energies);
  pools.Add(1, "ACCTAGGCGGCCGCATGCTA", "partner");  // pairs probe's 3' end
  TChoiceRules rules;
  rules.Length = 100000;
  rules.Longest = 20;
  rules.VetoDG = pools.WorstWith(1, probe) + 0.01F;
  rules.Clean = [](const std::string&) { return true; };
  ASSERT_LE(rules.VetoDG, -6);
  const auto pair = [](const std::string& upper, std::uint32_t seed, float tm) {
    TPrimerPair p;
    p.upper = {false, upper, {upper.rbegin(), upper.rend()}, 1, 20, tm, 50};
    const std::string lower = RandomBases(20, seed);
    p.lower = {false, {lower.rbegin(), lower.rend()}, lower, 381, 20, tm, 50};
    return p;
  };
  for (const int vetoed : {1, 40}) {
    SCOPED_TRACE(std::to_string(vetoed) + " pairs with the vetoed primer");
    TWindowPairs found;
    found.Params.PrimerLowestTm = 55;
    found.Params.PrimerHighestTm = 65;
    for (int k = 0; k < vetoed; ++k) found.Pairs.push_back(pair(probe, 200 + k, 60));
    // Far from the Tm asked for: ranked last.
    found.Pairs.push_back(pair(RandomBases(20, 7), 8, 75));
    const std::optional<TChosenPair> chosen = ChoosePair(found, rules, pools);
    ASSERT_TRUE(chosen);
    EXPECT_NE(chosen->Pair.upper.sequence, probe);
    EXPECT_GT(chosen->PoolDG, rules.VetoDG);
  }
}

// A host holding the sites of one amplicon's primers 300 bases apart: that pool makes a product, and
// the walk after the check chooses other primers there.
TEST(HostCheck, AWalkAvoidsThePrimersOfAnExtraProduct) {
  const std::string reference = RandomBases(3000, 41);
  TTileInput input = TileInput(reference);
  const TTileScheme plain = TTileWalker(input).Walk();
  ASSERT_GE(plain.Amplicons.size(), 4U);
  const TTileAmplicon& copied = plain.Amplicons[2];
  const std::string host = ::testing::TempDir() + "/tile_host.fa";
  {
    std::ofstream out(host);
    out << ">chr1\n"
        << RandomBases(2000, 42) << copied.UpperSequence << RandomBases(300, 43)
        << ReverseComplement(copied.LowerSequence) << RandomBases(2000, 44) << "\n";
  }
  const TTmConditions conditions = input.Prototype.TmConditions();
  const std::vector<TExtraProduct> extra = HostProducts(host, {&plain, 1}, "s", conditions);
  ASSERT_EQ(extra.size(), 1U);
  EXPECT_EQ(extra[0].Pool, copied.Pool);
  EXPECT_EQ(extra[0].Forward, "s_3_LEFT");
  EXPECT_EQ(extra[0].Reverse, "s_3_RIGHT");
  const TTileScheme checked = TileWithHost(input, host, conditions);
  EXPECT_TRUE(checked.ExtraProducts.empty());
  for (const TTileAmplicon& a : checked.Amplicons) {
    EXPECT_NE(a.UpperSequence, copied.UpperSequence);
    EXPECT_NE(a.LowerSequence, copied.LowerSequence);
  }
}

}  // namespace
}  // namespace vardelo
