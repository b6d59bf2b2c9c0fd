#include <gtest/gtest.h>

#include <string>

#include "panel/primertable.h"
#include "panel/setediting.h"

namespace vardelo {
namespace {

TPrimerSet TwoPairs() {
  return PairPrimers(
      ReadPrimerTsv("name\tseq\tpool\n"
                    "a_LEFT\tACGTACGTACGTACGTAC\t1\n"
                    "a_RIGHT\tTTGCATTGCATTGCATTG\t1\n"
                    "a_LEFT_alt1\tACGTACGTACGTACGTAA\t1\n"
                    "b_F\tGGGCCCAAATTTGGGCCC\t2\n"
                    "b_R\tCCCAAAGGGTTTCCCAAA\t2\n"));
}

TEST(SetEditingTest, RenameKeepsSuffixesAndRefusesBadNames) {
  struct TCase {
    const char* name;
    bool renamed;
  };
  const TCase cases[] = {
      {"amp7", true},   {"a", true},                                               // its own name again
      {"", false},      {"two words", false}, {"tab\tname", false}, {"b", false},  // another pair's
      {"x_LEFT", true},  // its primers x_LEFT_LEFT... still read back as pair x_LEFT
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPrimerSet set = TwoPairs();
    EXPECT_EQ(RenameSetPair(set, 0, c.name), c.renamed);
    EXPECT_EQ(PairNameProblem(TwoPairs(), 0, c.name).empty(), c.renamed);
    if (!c.renamed) {
      EXPECT_EQ(set.pairs[0].name, "a");
      continue;
    }
    // The renamed set reads back from its own table with the same pairs and pools.
    const TPrimerSet again = PairPrimers(ReadPrimerTsv(FormatPrimerTsv(set)));
    ASSERT_EQ(again.pairs.size(), 2U);
    EXPECT_EQ(again.pairs[0].name, c.name);
    EXPECT_EQ(again.pairs[0].primers.size(), 3U);
    EXPECT_EQ(again.pairs[0].pool, 1);
    EXPECT_EQ(again.pairs[1].primers[0].name, "b_F");
  }
}

TEST(SetEditingTest, NewPairsGetFreeNamesAndAnAmpliconOnlyFromBothSites) {
  TPrimerSet set = TwoPairs();
  EXPECT_EQ(FreePairName(set, "c"), "c");
  EXPECT_EQ(FreePairName(set, "a"), "a_2");

  const TPlacedPrimer upper{"ACGTACGTACGTACGTAC", TRecordSpan{"chr1", 100, 118}};
  const TPlacedPrimer lower{"TTGCATTGCATTGCATTG", TRecordSpan{"chr1", 380, 398}};
  const TSetPair placed = MakeSetPair("a_2", upper, lower, "chr1");
  ASSERT_TRUE(placed.amplicon.has_value());
  EXPECT_EQ(placed.amplicon->start, 100);
  EXPECT_EQ(placed.amplicon->end, 398);
  EXPECT_EQ(placed.primers[1].name, "a_2_RIGHT");

  // A custom primer has no site; another record gives no amplicon either.
  EXPECT_FALSE(MakeSetPair("c", upper, TPlacedPrimer{lower.sequence, {}}, "").amplicon.has_value());
  EXPECT_FALSE(MakeSetPair("c", upper, TPlacedPrimer{lower.sequence, TRecordSpan{"chr2", 380, 398}}, "")
                   .amplicon.has_value());
  set.pairs.push_back(placed);
  EXPECT_EQ(FreePairName(set, "a"), "a_3");
}

}  // namespace
}  // namespace vardelo
