/*
 * GoogleTest suite for the in-silico PCR scanner: it builds small FASTA genomes from two fixed
 * 20-base primers and pseudo-random filler, writes them to temporary files, and checks the
 * products, site counts and flags RunInSilicoPcr returns. A table of TPcrCase rows covers
 * mismatches in and outside the seed, the product length limit, record and chunk boundaries, both
 * strands, N bases, gzip and lower-case input; FindsTheProducts runs each row through the
 * InSilicoPcrCase fixture, which writes and removes the genome file. Further tests cover
 * unreadable files thrown as TFileError, a file over 1 GB, stops before and during a pass, the
 * per-primer site cap with CheckTubes, and the mismatch marks AlignSite draws.
 */
#include "insilico/insilicopcr.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "fileio/fileerror.h"
#include "insilico/sitealignment.h"
#include "insilico/tubecheck.h"

namespace vardelo {
namespace {

// Both primers are written 5'->3'; genomes hold kUpper as is and kLower as its reverse complement,
// so a product runs from the first base of the upper site to the last base of the lower site.
const std::string kUpper = "GACCTGAAGCTCAGTGGATC";
const std::string kLower = "TCGAGGTACCATGCTAGCAA";

std::string ReverseComplement(const std::string& seq) {
  std::string out(seq.rbegin(), seq.rend());
  // Only A, C, G and T are complemented and any other character is kept, so "ACGN" becomes "NCGT".
  for (char& c : out) c = c == 'A' ? 'T' : c == 'C' ? 'G' : c == 'G' ? 'C' : c == 'T' ? 'A' : c;
  return out;
}

// Filler that holds no seed of either primer: a fixed pseudo-random text of A, C, G, T.
std::string Filler(std::size_t length, unsigned seed) {
  std::string text;
  // The same length and seed always give the same text, so every expected coordinate in the table
  // stays fixed; two bits of the state above bit 16 pick each base.
  unsigned state = seed * 2654435761U + 1U;
  while (text.size() < length) {
    state = state * 1103515245U + 12345U;
    text += "ACGT"[(state >> 16) & 3U];
  }
  return text;
}

// `text` with the base `fromEnd` places from the end of `site` (1 = its last) changed.
std::string Mutated(std::string site, std::initializer_list<int> fromEnd, char base = 0) {
  for (const int i : fromEnd) {
    // Place i from the end is site[size - i], so 1 is the 3' base of a primer written 5'->3'.
    // Without a base, A becomes C and any other base becomes A: with {1}, kUpper's last C becomes
    // A.
    char& c = site[site.size() - i];
    c = base != 0 ? base : (c == 'A' ? 'C' : 'A');
  }
  return site;
}

struct TPcrCase {
  const char* name;
  std::string fasta;
  bool gzip = false;
  // Longest product allowed; 240 is exactly the product of the plain layout below.
  int maxProduct = 4000;
  std::vector<std::string> products;           // "record:start-end:forward/reverse:class", 1-based inclusive
  std::vector<std::uint64_t> siteCounts = {};  // upper, lower; empty: not checked
};

// Names the case in test listings instead of its bytes.
void PrintTo(const TPcrCase& c, std::ostream* os) { *os << c.name; }

// 100 bases, the upper primer, `gap` bases, the lower primer's reverse complement, 100 bases: the
// product runs from 101 to 140 + gap.
std::string Amplicon(const std::string& upperSite, std::size_t gap, const std::string& lowerSite) {
  // With 20-base primers and gap 200: 100 + 20 + 200 + 20 = 340, so the product spans 101-340, 240
  // bases.
  return Filler(100, 1) + upperSite + Filler(gap, 2) + ReverseComplement(lowerSite) + Filler(100, 3);
}

std::vector<TPcrCase> Cases() {
  const std::string plain = ">chr1 test\n" + Amplicon(kUpper, 200, kLower) + "\n";
  // siteCounts list upper then lower. In "upper x upper" kUpper sits on both strands, giving two
  // upper sites and a product 101-440 (100 + 20 + 300 + 20). In the chunk row, 1048466 A's plus
  // 100 filler put the upper site at 1048567-1048586, across base 1048576, and the product ends
  // 239 bases later at 1048806. The record-boundary row splits kUpper 14 + 6 across records, so no
  // upper site is found.
  return {
      {"exact pair", plain, false, 4000, {"chr1:101-340:upper/lower:likely"}, {1, 1}},
      {"gzip genome", plain, true, 4000, {"chr1:101-340:upper/lower:likely"}, {1, 1}},
      {"3'-terminal mismatch",
       ">chr1\n" + Amplicon(Mutated(kUpper, {1}), 200, kLower),
       false,
       4000,
       {},
       {0, 1}},
      {"seed mismatch at position 2",
       ">chr1\n" + Amplicon(Mutated(kUpper, {2}), 200, kLower),
       false,
       4000,
       {"chr1:101-340:upper/lower:possible"},
       {1, 1}},
      {"two seed mismatches",
       ">chr1\n" + Amplicon(Mutated(kUpper, {3, 9}), 200, kLower),
       false,
       4000,
       {},
       {0, 1}},
      {"five mismatches",
       ">chr1\n" + Amplicon(Mutated(kUpper, {14, 15, 17, 18, 20}), 200, kLower),
       false,
       4000,
       {},
       {0, 1}},
      {"four mismatches outside the seed",
       ">chr1\n" + Amplicon(Mutated(kUpper, {14, 16, 18, 20}), 200, kLower),
       false,
       4000,
       {"chr1:101-340:upper/lower:possible"},
       {1, 1}},
      {"product exactly at the limit", plain, false, 240, {"chr1:101-340:upper/lower:likely"}},
      {"product one base over the limit", plain, false, 239, {}, {1, 1}},
      {"sites on two records are never joined",
       ">one\n" + Filler(100, 1) + kUpper + Filler(50, 2) + "\n>two\n" + Filler(50, 4) +
           ReverseComplement(kLower) + Filler(100, 3) + "\n",
       false,
       4000,
       {},
       {1, 1}},
      {"upper x upper",
       ">chr1\n" + Amplicon(kUpper, 300, kUpper),
       false,
       4000,
       {"chr1:101-440:upper/upper:likely"},
       {2, 0}},
      {"minus-strand amplicon",
       ">chr1\n" + ReverseComplement(Amplicon(kUpper, 200, kLower)) + "\n",
       false,
       4000,
       {"chr1:101-340:lower/upper:likely"},
       {1, 1}},
      {"N in the genome outside the tail",
       ">chr1\n" + Amplicon(Mutated(kUpper, {15}, 'N'), 200, kLower),
       false,
       4000,
       {"chr1:101-340:upper/lower:likely"},
       {1, 1}},
      {"N in the seed",
       ">chr1\n" + Amplicon(Mutated(kUpper, {4}, 'N'), 200, kLower),
       false,
       4000,
       {"chr1:101-340:upper/lower:possible"},
       {1, 1}},
      {"record boundary inside a seed",
       ">one\n" + Filler(100, 1) + kUpper.substr(0, 14) + "\n>two\n" + kUpper.substr(14) + Filler(200, 2) +
           ReverseComplement(kLower) + "\n",
       false,
       4000,
       {},
       {0, 1}},
      // A site across the scanner's chunk of 2^20 bases.
      {"site across a chunk boundary",
       ">chr1\n" + std::string(1048576 - 110, 'A') + Amplicon(kUpper, 200, kLower) + "\n",
       false,
       4000,
       {"chr1:1048567-1048806:upper/lower:likely"},
       {1, 1}},
      {"lower-case and wrapped lines",
       ">chr1\n" + Filler(100, 1) + "gacctgaagc\ntcagtggatc\n" + Filler(200, 2) + ReverseComplement(kLower) +
           "\n",
       false,
       4000,
       {"chr1:101-340:upper/lower:likely"},
       {1, 1}},
  };
}

// The file name carries the process id and a .gz suffix when compressed, so concurrent test
// processes use different files; TearDown removes whichever file the last WriteGenome wrote.
class InSilicoPcrCase : public ::testing::TestWithParam<TPcrCase> {
 protected:
  std::string WriteGenome(const TPcrCase& c) {
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("vardelo-insilico-" + std::to_string(::getpid()) + (c.gzip ? ".fa.gz" : ".fa")))
            .string();
    if (c.gzip) {
      gzFile file = gzopen(path.c_str(), "wb");
      gzwrite(file, c.fasta.data(), static_cast<unsigned>(c.fasta.size()));
      gzclose(file);
    } else {
      std::ofstream(path, std::ios::binary) << c.fasta;
    }
    m_path = path;
    return path;
  }
  void TearDown() override { std::filesystem::remove(m_path); }

  std::string m_path;
};

std::vector<std::string> Describe(const TInSilicoResult& result,
                                  const std::vector<TInSilicoPrimer>& primers) {
  std::vector<std::string> out;
  for (const TProduct& p : result.Products) {
    // Start() is printed plus one and End() as is, giving the 1-based inclusive form of the table:
    // Start 100 and End 340 read 101-340.
    out.push_back(result.RecordNames[p.Record] + ":" + std::to_string(p.Start() + 1) + "-" +
                  std::to_string(p.End()) + ":" + primers[p.Forward.Primer].Name + "/" +
                  primers[p.Reverse.Primer].Name + ":" + ProductClassName(p.Class));
  }
  return out;
}

TEST_P(InSilicoPcrCase, FindsTheProducts) {
  const TPcrCase& c = GetParam();
  const std::vector<TInSilicoPrimer> primers = {{"upper", kUpper}, {"lower", kLower}};
  TBindingRules rules;
  // Every rule but MaxProduct keeps its default, so the table's classes come from the default
  // binding rules.
  rules.MaxProduct = c.maxProduct;
  const TInSilicoResult result = RunInSilicoPcr(WriteGenome(c), primers, rules, TTmConditions{});
  EXPECT_EQ(Describe(result, primers), c.products);
  // Rows with no siteCounts, such as the one at the exact limit, check only the products.
  if (!c.siteCounts.empty()) {
    EXPECT_EQ(result.SiteCounts, c.siteCounts);
  }
  EXPECT_FALSE(result.Stopped);
}

// Test names replace each character that is not a letter or digit with '_': "3'-terminal mismatch"
// becomes "3__terminal_mismatch".
INSTANTIATE_TEST_SUITE_P(Table, InSilicoPcrCase, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TPcrCase>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// The gzip bytes of `text`, cut to `share` of their length.
std::string Gzipped(const std::string& text, double share) {
  // The text is compressed through a fixed temporary file that is read back and removed; share 0.8
  // keeps the first 80 percent of the bytes, cutting the stream part way.
  const std::string path = std::filesystem::temp_directory_path() / "vardelo-insilico-gz.fa.gz";
  gzFile file = gzopen(path.c_str(), "wb");
  gzwrite(file, text.data(), static_cast<unsigned>(text.size()));
  gzclose(file);
  std::ifstream in(path, std::ios::binary);
  std::string gzip(std::istreambuf_iterator<char>(in), {});
  std::filesystem::remove(path);
  return gzip.substr(0, static_cast<std::size_t>(static_cast<double>(gzip.size()) * share));
}

struct TBadGenome {
  const char* name;
  std::string bytes;
  const char* reason;
};

// A genome that cannot be read is an error naming the file, never an empty result.
TEST(InSilicoPcr, BadGenomeFilesAreErrors) {
  const std::string gzip = Gzipped(">chr1\n" + Filler(5000, 7) + "\n", 1.0);
  const std::vector<TBadGenome> cases = {
      {"empty", "", "Not a FASTA file"},
      {"not FASTA", "ACGTACGT\n>chr1\nACGT\n", "Not a FASTA file"},
      {"truncated gzip", gzip.substr(0, gzip.size() / 2), "Compressed file is truncated"},
      // The reader thread meets the fault after it has handed over whole chunks.
      {"truncated gzip after the first chunks", Gzipped(">chr1\n" + Filler(3 << 20, 8) + "\n", 0.8),
       "Compressed file is truncated"},
  };
  // One primer is enough, since every case must fail while reading the file.
  const std::vector<TInSilicoPrimer> primers = {{"upper", kUpper}};
  const std::string path = std::filesystem::temp_directory_path() / "vardelo-insilico-bad.fa";
  for (const TBadGenome& c : cases) {
    // All cases rewrite the same path, so the Path() check compares against that one name.
    std::ofstream(path, std::ios::binary) << c.bytes;
    try {
      RunInSilicoPcr(path, primers, TBindingRules{}, TTmConditions{});
      // Reached only when no exception was thrown.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const TFileError& e) {
      EXPECT_EQ(e.Reason(), c.reason) << c.name;
      EXPECT_EQ(e.Path(), path) << c.name;
    }
  }
  std::filesystem::remove(path);
  // Once removed, a missing file must also throw TFileError.
  EXPECT_THROW(RunInSilicoPcr(path, primers, TBindingRules{}, TTmConditions{}), TFileError);
}

// A genome over the 1 GB that whole-file readers refuse is streamed like any other (a sparse file: no
// disk is used, and only its first record is read).
TEST(InSilicoPcr, GenomesOverOneGigabyteAreRead) {
  const std::string path = std::filesystem::temp_directory_path() / "vardelo-insilico-large.fa";
  std::ofstream(path, std::ios::binary) << ">chr1\nACGT\n";
  // resize_file pads with zeros to one byte over 2^30; the test only asks GenomeFileProblem, which
  // must report no problem.
  std::filesystem::resize_file(path, (std::uintmax_t{1} << 30) + 1);
  EXPECT_EQ(GenomeFileProblem(path), std::nullopt);
  std::filesystem::remove(path);
}

// Ctrl+C: a stop requested before the pass reports Stopped and no products.
TEST(InSilicoPcr, StopsWhenAsked) {
  const std::string path = std::filesystem::temp_directory_path() / "vardelo-insilico-stop.fa";
  std::ofstream(path, std::ios::binary) << ">chr1\n" << Amplicon(kUpper, 200, kLower) << "\n";
  // The flag is already set before the call, so the pass must stop at its first check.
  const std::atomic<bool> stop{true};
  const TInSilicoResult result = RunInSilicoPcr(path, {{"upper", kUpper}, {"lower", kLower}}, TBindingRules{},
                                                TTmConditions{}, nullptr, &stop);
  EXPECT_TRUE(result.Stopped);
  EXPECT_TRUE(result.Products.empty());
  std::filesystem::remove(path);
}

// Sets the shared stop flag at its first progress report, so the pass stops at a later chunk.
class TStopOnProgress final : public TInSilicoObserver {
 public:
  explicit TStopOnProgress(std::atomic<bool>& stop) : m_stop(stop) {}
  void Progressed(std::uint64_t, std::uint64_t) override { m_stop = true; }

 private:
  std::atomic<bool>& m_stop;
};

// Ctrl+C in the middle of the pass, while the reader thread is ahead: the pass ends at the next chunk.
TEST(InSilicoPcr, StopsInTheMiddleOfThePass) {
  const std::string path = std::filesystem::temp_directory_path() / "vardelo-insilico-stop-mid.fa";
  // 8 << 20 filler bases span eight chunks of 2^20, so Bases below that total shows the pass ended
  // early.
  std::ofstream(path, std::ios::binary) << ">chr1\n" << Filler(8 << 20, 9) << "\n";
  std::atomic<bool> stop{false};
  TStopOnProgress observer(stop);
  const TInSilicoResult result =
      RunInSilicoPcr(path, {{"upper", kUpper}}, TBindingRules{}, TTmConditions{}, &observer, &stop);
  EXPECT_TRUE(result.Stopped);
  EXPECT_LT(result.Bases, std::uint64_t{8} << 20);
  std::filesystem::remove(path);
}

struct TCapCase {
  int maxSites;
  std::vector<std::uint32_t> capped;
  // A cap of 19 counts 19 repeated sites and names primer 2 in CappedPrimers.
  std::vector<std::uint64_t> siteCounts;  // upper, lower, repeated
  std::vector<bool> specific;             // upper x lower, repeated x lower
};

// A third primer binds 20 times in a repeat with no partner in reach: a cap below 20 stops its
// sites there, names it, and makes its tube unspecific though it amplifies nothing it was seen to.
TEST(InSilicoPcr, SiteCapStopsAPrimerInARepeat) {
  const std::string repeated = "CATGCGTTAGCCTAGGTACG";
  std::string repeat;
  // Each copy is followed by a different 40-base filler, so the 20 sites sit on one record apart
  // from the amplicon on "two".
  for (int i = 0; i < 20; ++i) repeat += repeated + Filler(40, 10 + i);
  const std::string path = std::filesystem::temp_directory_path() / "vardelo-insilico-cap.fa";
  std::ofstream(path, std::ios::binary) << ">one\n"
                                        << repeat << "\n>two\n"
                                        << Amplicon(kUpper, 200, kLower) << "\n";
  const std::vector<TInSilicoPrimer> primers = {{"upper", kUpper}, {"lower", kLower}, {"repeated", repeated}};
  // Tubes pair primers by index as the specific field names them: upper with lower, and repeated
  // with lower.
  const std::vector<TTube> tubes = {{0, 1, 240}, {2, 1, -1}};
  // Caps of 100000 and 20 leave all 20 sites; 19 and 1 stop primer 2 there, making its tube
  // unspecific while the upper x lower tube stays specific.
  const std::vector<TCapCase> cases = {
      {100000, {}, {1, 1, 20}, {true, true}},
      {20, {}, {1, 1, 20}, {true, true}},  // at the cap, nothing left out
      {19, {2}, {1, 1, 19}, {true, false}},
      {1, {2}, {1, 1, 1}, {true, false}},
  };
  for (const TCapCase& c : cases) {
    TBindingRules rules;
    rules.MaxSitesPerPrimer = c.maxSites;
    const TInSilicoResult result = RunInSilicoPcr(path, primers, rules, TTmConditions{});
    EXPECT_EQ(result.CappedPrimers, c.capped) << c.maxSites;
    EXPECT_EQ(result.SiteCounts, c.siteCounts) << c.maxSites;
    // CheckTubes reads the same genome again under the same capped rules.
    const TTubeCheck check = CheckTubes(path, primers, tubes, rules, TTmConditions{});
    for (std::size_t t = 0; t < tubes.size(); ++t)
      EXPECT_EQ(check.Tubes[t].Specific(), c.specific[t]) << c.maxSites << " tube " << t;
  }
  std::filesystem::remove(path);
}

struct TAlignmentCase {
  const char* name;
  std::string upperSite;  // as the record has it
  std::string lowerSite;  // as the template strand has it, 5'->3'
  TSiteAlignment upper;
  TSiteAlignment lower;
};

// The window draws what the scanner verified: the marks must fall on exactly the bases the site's
// mismatch count holds, on either strand, and an N never pairs.
TEST(SiteAlignment, MarksTheMismatchesOfBothStrands) {
  // In the second case the record has N at place 3 and A for G at place 6 of the upper site, and C
  // for G at place 13 of the lower site; the genome row shows those bases in lower case and marks
  // them x.
  const std::vector<TAlignmentCase> cases = {
      {"exact",
       kUpper,
       kLower,
       {kUpper, std::string(20, '|'), kUpper},
       {kLower, std::string(20, '|'), kLower}},
      {"mismatches and N",
       "GANCTAAAGCTCAGTGGATC",
       "TCGAGGTACCATCCTAGCAA",
       {kUpper, "||x||x||||||||||||||", "GAnCTaAAGCTCAGTGGATC"},
       {kLower, "||||||||||||x|||||||", "TCGAGGTACCATcCTAGCAA"}},
  };
  const std::string path =
      std::filesystem::temp_directory_path() / ("vardelo-alignment-" + std::to_string(::getpid()) + ".fa");
  for (const TAlignmentCase& c : cases) {
    std::ofstream(path, std::ios::binary) << ">chr1\n" << Amplicon(c.upperSite, 200, c.lowerSite) << "\n";
    const TInSilicoResult result =
        RunInSilicoPcr(path, {{"upper", kUpper}, {"lower", kLower}}, TBindingRules{}, TTmConditions{});
    ASSERT_EQ(result.Products.size(), 1U) << c.name;
    const TProduct& product = result.Products[0];
    // Each side of the one product is aligned against its own primer, the reverse site against
    // kLower.
    for (const auto& [site, primer, expected] :
         {std::tuple{product.Forward, kUpper, c.upper}, std::tuple{product.Reverse, kLower, c.lower}}) {
      const TSiteAlignment alignment = AlignSite(primer, site);
      EXPECT_EQ(alignment.Primer, expected.Primer) << c.name;
      EXPECT_EQ(alignment.Marks, expected.Marks) << c.name;
      EXPECT_EQ(alignment.Genome, expected.Genome) << c.name;
      // The x marks must number exactly the mismatches the scanner counted for that site.
      EXPECT_EQ(std::count(alignment.Marks.begin(), alignment.Marks.end(), 'x'), site.Mismatches) << c.name;
    }
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace vardelo
