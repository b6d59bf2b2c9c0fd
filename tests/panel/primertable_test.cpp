#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/primername.h"
#include "panel/primertable.h"

namespace vardelo {
namespace {

struct TNameCase {
  const char* name;
  bool parses;
  const char* pair;
  TPrimerSide side;
  bool alternative;
};

TEST(PrimerNameTest, SplitsPrefixSideAndAlternative) {
  const TNameCase cases[] = {
      {"nCoV-2019_1_LEFT", true, "nCoV-2019_1", TPrimerSide::Upper, false},
      {"nCoV-2019_1_RIGHT", true, "nCoV-2019_1", TPrimerSide::Lower, false},
      {"nCoV-2019_64_LEFT_alt2", true, "nCoV-2019_64", TPrimerSide::Upper, true},
      {"SARS_RIGHT_alt", true, "SARS", TPrimerSide::Lower, true},
      {"gene_F", true, "gene", TPrimerSide::Upper, false},
      {"gene_r", true, "gene", TPrimerSide::Lower, false},
      // A side word alone names no pair; other suffixes are not alternatives.
      {"LEFT", false, "", TPrimerSide::Upper, false},
      {"_LEFT", false, "", TPrimerSide::Upper, false},
      {"amp_LEFT_2", false, "", TPrimerSide::Upper, false},
      {"amp_MIDDLE", false, "", TPrimerSide::Upper, false},
      {"ampLEFT", false, "", TPrimerSide::Upper, false},
  };
  for (const TNameCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parsed = ParsePrimerName(c.name);
    ASSERT_EQ(parsed.has_value(), c.parses);
    if (!c.parses) continue;
    EXPECT_EQ(parsed->pair, c.pair);
    EXPECT_EQ(parsed->side, c.side);
    EXPECT_EQ(parsed->alternative, c.alternative);
  }
}

TEST(PrimerTableTest, TsvFindsItsColumnsByTheHeader) {
  const std::string text =
      "pool\tlength\tName\tseq\r\n"
      "1\t20\tamp1_LEFT\tacgtacgtacgtacgtacgu\r\n"
      "\r\n"
      "1\t20\tamp1_RIGHT\tTTTTCCCCGGGGAAAATTTT\r\n";
  const std::vector<TPrimerRow> rows = ReadPrimerTsv(text);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "amp1_LEFT");
  EXPECT_EQ(rows[0].sequence, "ACGTACGTACGTACGTACGT");
  EXPECT_EQ(rows[0].pool, "1");
  EXPECT_EQ(rows[1].line, 4);
  EXPECT_EQ(ReadPrimerTsv("name\tsequence\nx_F\tAC\n")[0].pool, "");
}

TEST(PrimerTableTest, BedReadsSixAndSevenColumns) {
  const std::string text =
      "track name=primers\n"
      "# comment\n"
      "MN908947.3\t30\t54\tnCoV-2019_1_LEFT\tnCoV-2019_1\t+\n"
      "MN908947.3\t385\t410\tnCoV-2019_1_RIGHT\tnCoV-2019_1\t-\tCTCTTGTAGATCTGTTCTCTAAACGAAC\n";
  const std::vector<TPrimerRow> rows = ReadPrimerBed(text);
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_TRUE(rows[0].site.has_value());
  EXPECT_EQ(rows[0].site->chrom, "MN908947.3");
  EXPECT_EQ(rows[0].site->start, 30);
  EXPECT_EQ(rows[0].site->end, 54);
  EXPECT_EQ(rows[0].sequence, "");
  EXPECT_EQ(rows[1].sequence, "CTCTTGTAGATCTGTTCTCTAAACGAAC");
}

struct TBadTable {
  const char* label;
  bool bed;
  std::string text;
  const char* message;
};

TEST(PrimerTableTest, BadTablesNameTheLineAndTheReason) {
  const TBadTable cases[] = {
      {"no header", false, "", "no header line"},
      {"no seq column", false, "name\tpool\nx_F\t1\n", "line 1: the header line must name"},
      {"short row", false, "name\tpool\tseq\nx_F\t1\n", "line 2: fewer columns"},
      {"no sequence", false, "name\tseq\nx_F\t \n", "line 2: a primer without a sequence"},
      {"not a base", false, "name\tseq\nx_F\tACGT-A\n", "line 2: the sequence holds a character"},
      {"too long", false, ("name\tseq\nx_F\t" + std::string(201, 'A') + "\n").c_str(), "longer than 200"},
      {"five columns", true, "chr\t1\t2\tx_F\t1\n", "line 1: a primer BED line has 6 or 7"},
      {"negative start", true, "chr\t-1\t2\tx_F\t1\t+\n", "start and end must be whole numbers"},
      {"start past end", true, "chr\t5\t2\tx_F\t1\t+\n", "the end lies before the start"},
      {"huge start", true, "chr\t99999999999999999999\t2\tx_F\t1\t+\n", "whole numbers"},
      {"bad strand", true, "chr\t1\t2\tx_F\t1\tplus\n", "the strand must be"},
      {"no name", true, "chr\t1\t2\t\t1\t+\n", "a primer without a name"},
  };
  for (const TBadTable& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      c.bed ? ReadPrimerBed(c.text) : ReadPrimerTsv(c.text);
      ADD_FAILURE() << "no error";
    } catch (const TPrimerTableError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

std::vector<TPrimerRow> Rows(const std::vector<std::pair<std::string, std::string>>& namesAndPools) {
  std::vector<TPrimerRow> rows;
  for (const auto& [name, pool] : namesAndPools)
    rows.push_back({int(rows.size()) + 2, name, "ACGTACGTAC", pool, std::nullopt});
  return rows;
}

TEST(PrimerPairingTest, AlternativesJoinTheirPairAndPool) {
  const TPrimerSet set = PairPrimers(
      Rows({{"a_LEFT", "2"}, {"a_RIGHT", "2"}, {"b_LEFT", "1"}, {"a_LEFT_alt1", "1"}, {"b_RIGHT", "1"}}));
  ASSERT_EQ(set.pairs.size(), 2u);
  EXPECT_EQ(set.pairs[0].name, "a");
  EXPECT_EQ(set.pairs[0].primers.size(), 3u);
  EXPECT_TRUE(set.pairs[0].primers[2].alternative);
  // Numbered pools keep their numbers.
  EXPECT_EQ(set.pairs[0].pool, 2);
  EXPECT_EQ(set.pairs[1].pool, 1);
  EXPECT_EQ(set.PoolName(2), "2");
}

TEST(PrimerPairingTest, NamedPoolsAreNumberedInOrder) {
  const TPrimerSet set =
      PairPrimers(Rows({{"a_F", "scheme_2"}, {"a_R", "scheme_2"}, {"b_F", "scheme_1"}, {"b_R", "scheme_1"}}));
  EXPECT_EQ(set.pairs[0].pool, 1);
  EXPECT_EQ(set.pairs[1].pool, 2);
  EXPECT_EQ(set.PoolName(1), "scheme_2");
}

TEST(PrimerPairingTest, BadPairsAreRefused) {
  const std::vector<std::pair<std::vector<std::pair<std::string, std::string>>, std::string>> cases = {
      {{{"a_LEFT", ""}}, "pair a has no _RIGHT primer"},
      {{{"a_RIGHT", ""}}, "pair a has no _LEFT primer"},
      {{{"a_LEFT", ""}, {"a_LEFT", ""}}, "a second primer named a_LEFT"},
      {{{"a_LEFT", "1"}, {"a_RIGHT", "2"}}, "name two pools"},
      {{{"primer1", ""}}, "does not end in _LEFT or _RIGHT"},
  };
  for (const auto& [rows, message] : cases) {
    SCOPED_TRACE(message);
    try {
      PairPrimers(Rows(rows));
      ADD_FAILURE() << "no error";
    } catch (const TPrimerTableError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(PrimerPairingTest, AmpliconSpansThePairsPrimersOnOneRecord) {
  const std::string bed =
      "chr1\t100\t120\tx_LEFT\t1\t+\tACGTACGTACGTACGTACGT\n"
      "chr1\t95\t118\tx_LEFT_alt1\t1\t+\tACGTACGTACGTACGTACGTACG\n"
      "chr1\t480\t500\tx_RIGHT\t1\t-\tTTTTCCCCGGGGAAAATTTT\n";
  const TPrimerSet set = PairPrimers(ReadPrimerBed(bed));
  ASSERT_TRUE(set.pairs[0].amplicon.has_value());
  EXPECT_EQ(set.pairs[0].amplicon->start, 95);
  EXPECT_EQ(set.pairs[0].amplicon->end, 500);
  std::string twoRecords = bed;
  twoRecords.replace(twoRecords.rfind("chr1"), 4, "chr2");
  EXPECT_THROW(PairPrimers(ReadPrimerBed(twoRecords)), TPrimerTableError);
}

TEST(PrimerTableTest, BedRoundTripKeepsNamesPoolsSitesAndSequences) {
  const std::string bed =
      "chr1\t100\t120\tx_LEFT\t2\t+\tACGTACGTACGTACGTACGT\n"
      "chr1\t480\t500\tx_RIGHT\t2\t-\tTTTTCCCCGGGGAAAATTTT\n"
      "chr1\t400\t420\ty_LEFT\t1\t+\tGGGGACGTACGTACGTACGT\n"
      "chr1\t780\t800\ty_RIGHT\t1\t-\tAAAACCCCGGGGAAAATTTT\n";
  EXPECT_EQ(FormatPrimerBed(PairPrimers(ReadPrimerBed(bed))), bed);
  // Without sites: chrom "." and zero coordinates, the pool column filled.
  const TPrimerSet fromTsv = PairPrimers(ReadPrimerTsv("name\tpool\tseq\nz_F\t3\tACGT\nz_R\t3\tTTGG\n"));
  EXPECT_EQ(FormatPrimerBed(fromTsv), ".\t0\t0\tz_F\t3\t+\tACGT\n.\t0\t0\tz_R\t3\t-\tTTGG\n");
  EXPECT_EQ(FormatPrimerTsv(fromTsv), "name\tpool\tseq\nz_F\t3\tACGT\nz_R\t3\tTTGG\n");
  // What the writer marks as unknown reads back as unknown: no site, no pool.
  const TPrimerSet reread =
      PairPrimers(ReadPrimerBed(".\t0\t0\tz_F\t.\t+\tACGT\n.\t0\t0\tz_R\t.\t-\tTTGG\n"));
  EXPECT_FALSE(reread.pairs[0].primers[0].site.has_value());
  EXPECT_FALSE(reread.pairs[0].amplicon.has_value());
  EXPECT_EQ(reread.pairs[0].pool, 0);
  EXPECT_EQ(FormatPrimerBed(reread), ".\t0\t0\tz_F\t.\t+\tACGT\n.\t0\t0\tz_R\t.\t-\tTTGG\n");
}

}  // namespace
}  // namespace vardelo
