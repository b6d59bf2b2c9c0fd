// Target lists: which targets a shard keeps, BED rows and FASTA headers read into targets, and the
// genome streamed record by record, plain or compressed.
#include <gtest/gtest.h>
#include <zlib.h>

#include <set>
#include <string>
#include <vector>

#include "batch/fastarecordstream.h"
#include "batch/targetlist.h"
#include "batchtestsupport.h"
#include "document/testfiles.h"
#include "fileio/fileerror.h"

namespace vardelo {
namespace {

using testing::RandomBases;
using testing::TTempFolder;
using testing::WriteBytes;

class ShardPartition : public ::testing::TestWithParam<std::tuple<std::int64_t, std::int32_t>> {};

// Every target in exactly one shard, and no shard more than one target larger than another.
TEST_P(ShardPartition, IsDisjointCoveringAndEven) {
  const auto [targets, count] = GetParam();
  std::vector<std::int64_t> sizes(static_cast<std::size_t>(count), 0);
  for (std::int64_t k = 0; k < targets; ++k) {
    int owners = 0;
    for (std::int32_t i = 1; i <= count; ++i) {
      if (TShard{i, count}.Keeps(k)) {
        ++owners;
        ++sizes[static_cast<std::size_t>(i - 1)];
      }
    }
    ASSERT_EQ(owners, 1) << "target " << k;
  }
  const auto [low, high] = std::minmax_element(sizes.begin(), sizes.end());
  EXPECT_LE(*high - *low, 1);
}

INSTANTIATE_TEST_SUITE_P(Targets, ShardPartition,
                         ::testing::Combine(::testing::Values(0, 1, 7, 1000), ::testing::Values(1, 2, 3, 8)));

TEST(ParseShard, TakesBothSpellingsAndRefusesTheRest) {
  struct TCase {
    const char* text;
    bool valid;
    std::int32_t index, count;
  };
  const TCase cases[] = {{"1/1", true, 1, 1},   {"2/3", true, 2, 3},  {"3-of-3", true, 3, 3},
                         {"0/3", false, 0, 0},  {"4/3", false, 0, 0}, {"1/0", false, 0, 0},
                         {"a/3", false, 0, 0},  {"2", false, 0, 0},   {"1-3", false, 0, 0},
                         {"-1/3", false, 0, 0}, {"1/3x", false, 0, 0}};
  for (const TCase& c : cases) {
    TShard shard;
    ASSERT_EQ(ParseShard(c.text, shard), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(shard.Index * 1000 + shard.Count, c.index * 1000 + c.count) << c.text;
    }
  }
}

TEST(ParseBedRows, ReadsRowsSkipsHeadersAndNamesBadRows) {
  const std::string bed =
      "track name=t\r\nbrowser position chr1\n# comment\n\n"
      "chr1\t10\t20\tfirst\r\n"
      "chr1\t30\t40\n"
      "chr2 5 9 spaced\n"
      "chr1\t20\t10\tbackwards\n"
      "chr1\tx\t10\n"
      "chr1\t5\n";
  const std::vector<TBedRow> rows = ParseBedRows(bed);
  struct TExpected {
    const char* chrom;
    std::int64_t start, end;
    const char* name;
    const char* problem;
  };
  const TExpected expected[] = {
      {"chr1", 10, 20, "first", ""},          {"chr1", 30, 40, "chr1:30-40", ""},
      {"chr2", 5, 9, "spaced", ""},           {"chr1", 0, 0, "backwards", "bad_bed_row"},
      {"chr1", 0, 0, "line9", "bad_bed_row"}, {"", 0, 0, "line10", "bad_bed_row"}};
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Chrom, expected[i].chrom) << i;
    EXPECT_EQ(rows[i].Start, expected[i].start) << i;
    EXPECT_EQ(rows[i].End, expected[i].end) << i;
    EXPECT_EQ(rows[i].Name, expected[i].name) << i;
    EXPECT_EQ(rows[i].Problem, expected[i].problem) << i;
  }
}

TEST(ApplyTargetWords, NarrowsOrNamesTheProblem) {
  struct TCase {
    const char* words;
    std::int32_t regionStart, regionStop, productMin, productMax;
    const char* problem;
  };
  const TCase cases[] = {
      {"", 0, 0, 0, 0, ""},
      {"some description", 0, 0, 0, 0, ""},
      {"region=200-300 product=250-400", 200, 300, 250, 400, ""},
      {"region=300-200", 0, 0, 0, 0, "bad_region"},
      {"region=200-1001", 0, 0, 0, 0, "bad_region"},  // beyond the 1000 bases
      {"region=1-1000", 1, 1000, 0, 0, ""},
      {"product=x-400", 0, 0, 0, 0, "bad_product"},
  };
  for (const TCase& c : cases) {
    TBatchTarget target;
    target.Sequence = std::string(1000, 'A');
    ApplyTargetWords(c.words, target);
    EXPECT_EQ(target.RegionStart, c.regionStart) << c.words;
    EXPECT_EQ(target.RegionStop, c.regionStop) << c.words;
    EXPECT_EQ(target.ProductMin, c.productMin) << c.words;
    EXPECT_EQ(target.ProductMax, c.productMax) << c.words;
    EXPECT_EQ(target.Problem, c.problem) << c.words;
  }
}

TEST(MakeNamesUnique, SuffixesRepeatsAndNamesEmptyOnes) {
  std::vector<std::string> names{"a", "b", "a", "", "a.2", "a"};
  MakeNamesUnique(names);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "a.3", "target4", "a.2", "a.4"}));
}

std::string Gzip(std::string_view bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size())) + 64;
  std::string out(size, '\0');
  z_stream stream{};
  deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

TEST(FastaRecordStream, ReadsRecordsPlainAndCompressedAlike) {
  const std::string fasta = "junk before\n>one first record\r\nACGT\r\nac gt\r\n>two\n\n>three\nNNNN";
  TTempFolder folder;
  WriteBytes(folder.File("g.fa"), fasta);
  WriteBytes(folder.File("g.fa.gz"), Gzip(fasta));
  std::uint32_t sums[2] = {};
  for (const char* name : {"g.fa", "g.fa.gz"}) {
    TFastaRecordStream stream(folder.File(name));
    std::vector<TFastaRecord> records;
    TFastaRecord record;
    while (stream.Next(record)) records.push_back(record);
    ASSERT_EQ(records.size(), 3U) << name;
    EXPECT_EQ(records[0].Name, "one");
    EXPECT_EQ(records[0].Description, "first record");
    EXPECT_EQ(records[0].Sequence, "ACGTacgt");
    EXPECT_EQ(records[1].Sequence, "");
    EXPECT_EQ(records[2].Sequence, "NNNN");
    sums[name[4] == '.' ? 1 : 0] = stream.Checksum();
  }
  // The checksum is of the text, however it was stored.
  EXPECT_EQ(sums[0], sums[1]);
}

TEST(FastaRecordStream, RefusesMissingAndBrokenFiles) {
  TTempFolder folder;
  const std::string compressed = Gzip(">a\n" + RandomBases(5000, 1) + "\n");
  WriteBytes(folder.File("cut.fa.gz"), compressed.substr(0, compressed.size() / 2));
  std::string corrupt = compressed;
  corrupt[corrupt.size() / 2] ^= 0x55;
  corrupt[corrupt.size() / 2 + 1] ^= 0x55;
  WriteBytes(folder.File("corrupt.fa.gz"), corrupt);
  for (const char* name : {"missing.fa", "cut.fa.gz", "corrupt.fa.gz"}) {
    EXPECT_THROW(
        {
          TFastaRecordStream stream(folder.File(name));
          TFastaRecord record;
          while (stream.Next(record)) {
          }
        },
        TFileError)
        << name;
  }
}

// A genome record's bases keep their positions: targets at its start and end are cut as far as it
// reaches, a region beyond it or on a missing record is the target's error, not the run's.
TEST(ReadBedTargets, CutsRegionsWithFlanksWithinTheRecord) {
  TTempFolder folder;
  const std::string chr1 = RandomBases(1000, 2);
  WriteBytes(folder.File("g.fa"),
             ">chr1 x\n" + chr1.substr(0, 500) + "\n" + chr1.substr(500) + "\n>chr2\nACGT\n");
  WriteBytes(folder.File("t.bed"),
             "chr1\t0\t50\tstart\nchr1\t950\t1000\tend\nchr1\t400\t500\tmiddle\nchrX\t1\t5\tgone\n"
             "chr2\t0\t10\toutside\n");
  const TTargetList list = ReadBedTargets(folder.File("t.bed"), folder.File("g.fa"), 100, TShard{});
  ASSERT_EQ(list.Total, 5);
  ASSERT_EQ(list.Targets.size(), 5U);
  struct TExpected {
    std::int64_t offset;
    std::size_t length;
    std::int32_t regionStart, regionStop;
    const char* problem;
  };
  const TExpected expected[] = {{0, 150, 1, 50, ""},
                                {850, 150, 101, 150, ""},
                                {300, 300, 101, 200, ""},
                                {0, 0, 0, 0, "chrom_not_found"},
                                {0, 0, 0, 0, "region_outside_chrom"}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const TBatchTarget& t = list.Targets[i];
    EXPECT_EQ(t.Offset, expected[i].offset) << i;
    EXPECT_EQ(t.Sequence.size(), expected[i].length) << i;
    EXPECT_EQ(t.RegionStart, expected[i].regionStart) << i;
    EXPECT_EQ(t.RegionStop, expected[i].regionStop) << i;
    EXPECT_EQ(t.Problem, expected[i].problem) << i;
    if (t.Problem.empty()) {
      EXPECT_EQ(t.Sequence, chr1.substr(std::size_t(t.Offset), t.Sequence.size())) << i;
    }
  }
  // A shard keeps its own targets with their ordinals in the whole list.
  const TTargetList second = ReadBedTargets(folder.File("t.bed"), folder.File("g.fa"), 100, TShard{2, 2});
  ASSERT_EQ(second.Targets.size(), 2U);
  EXPECT_EQ(second.Targets[0].Ordinal, 1);
  EXPECT_EQ(second.Targets[1].Name, "gone");
  EXPECT_EQ(second.Checksums, list.Checksums);
}

TEST(ReadFastaTargets, NormalizesBasesAndNamesEveryRecord) {
  TTempFolder folder;
  WriteBytes(folder.File("t.fa"), ">a region=2-3\r\nacgu-x\r\n>a\nACGT\n>\nAC\n");
  const TTargetList list = ReadFastaTargets(folder.File("t.fa"), TShard{});
  ASSERT_EQ(list.Targets.size(), 3U);
  EXPECT_EQ(list.Targets[0].Sequence, "ACGNNN");
  EXPECT_EQ(list.Targets[0].RegionStop, 3);
  EXPECT_EQ(list.Targets[1].Name, "a.2");
  EXPECT_EQ(list.Targets[2].Name, "target3");
}

}  // namespace
}  // namespace vardelo
