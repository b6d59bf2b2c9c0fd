/*
 * Tests how TSearchLog turns search results into a rich-text document: the header, one block per
 * primer phase, the pair block, the parameter summary, the cancel notice and the saved file. Each
 * test fills a log through WriteReport or the separate Write calls, then flattens Document() with
 * StyledLines into "style|text" strings and compares them with expected lines. StyledLines also
 * checks every paragraph's font, size and indent, so a formatting change fails every test.
 * Counters come either from hand-filled values built by PrimerCounters and Report, or from a real
 * search run through the test support helpers.
 */
#include "search/searchlog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "richtext/richtextfile.h"
#include "searchtestsupport.h"

namespace vardelo {
namespace {

// Each line as a style letter and its text: N normal, B bold, U bold underlined, G grey bold.
std::vector<std::string> StyledLines(const TRichDocument& document) {
  std::vector<std::string> lines;
  for (const TParagraph& paragraph : document.Paragraphs) {
    // Each paragraph must hold exactly one run; if it holds none, at(0) throws std::out_of_range,
    // which gtest reports as a failure of the calling test.
    EXPECT_EQ(paragraph.Runs.size(), 1u);
    const TCharFormat& f = paragraph.Runs.at(0).Format;
    EXPECT_EQ(f.FontName, "Courier New");
    EXPECT_EQ(f.FontSize, 10);
    EXPECT_EQ(paragraph.Format.FirstIndent, 20);
    // Grey is tested first, then underline, then bold, so a bold underlined line becomes 'U' and a
    // grey bold line becomes 'G'.
    const char style = f.Color == kColorGrey ? 'G' : f.Underline ? 'U' : f.Bold ? 'B' : 'N';
    // Grey only ever appears bold and not underlined, so 'G' stands for exactly one format.
    if (f.Color == kColorGrey) {
      EXPECT_TRUE(f.Bold && !f.Underline);
    }
    // A paragraph in bold reading "Accepted primers ..." becomes "B|Accepted primers ...".
    lines.push_back(std::string(1, style) + "|" + paragraph.Text());
  }
  return lines;
}

// Every discard counter gets a distinct non-zero value, so each number in the log shows which
// counter it came from. The values are consistent: 4790 minus the seven discards
// (2400+1200+300+200+100+90+80 = 4370) leaves the 420 accepted.
TSearchCounters PrimerCounters() {
  TSearchCounters c;
  c.TotalTheoretical = 4815;
  c.TotalActual = 4790;
  c.LastBaseNotGC = 2400;
  c.TmNotInRange = 1200;
  c.TailGCNotInRange = 300;
  c.GCNotInRange = 200;
  c.TailAnnealing = 100;
  c.Annealing = 90;
  c.AdditionalTailSites = 80;
  c.Accepted = 420;
  return c;
}

// Only the file name "Example.fasta" reaches the header, because the directory part is dropped.
// The PCR range 1..1234 shows up in the summary as "1 - 1234". The rest of Params keeps its
// defaults, which the first test's summary lists in full.
TSearchReport Report(TSearchPhase phase, TSearchCounters counters, std::int32_t limit) {
  TSearchReport report;
  report.Phase = phase;
  report.Counters = counters;
  report.CountLimit = limit;
  report.FileName = "/home/u/seq/Example.fasta";
  report.SequenceLength = 1234;
  report.Params.PCRStart = 1;
  report.Params.PCRStop = 1234;
  return report;
}

TEST(SearchLog, FullSearchWithDefaultOptions) {
  // The constructor's version string shows up in the grey title line next to the date and time.
  TSearchLog log("1.1.2");
  log.WriteReport(Report(TSearchPhase::Upper, PrimerCounters(), 1000), "01.02.2024", "13:45:07");

  TSearchCounters fixed;
  fixed.TotalTheoretical = fixed.TotalActual = fixed.Accepted = 1;
  TSearchReport lower = Report(TSearchPhase::Lower, fixed, 1000);
  // Marking the lower phase as fixed adds "-     FIXED" to its heading, while its discard lines
  // still print, each as -0.
  lower.Fixed = lower.LowerFixed = true;
  // Only the first report passes a date and time, and the expected text holds one header.
  log.WriteReport(lower, "", "");

  TSearchCounters pairs;
  pairs.TotalActual = 420;
  pairs.ProductShorter = 100;
  pairs.ProductLonger = 50;
  pairs.TmDifference = 40;
  pairs.GCDifference = 30;
  pairs.LengthDifference = 20;
  pairs.TailAnnealing = 10;
  pairs.Annealing = 5;
  pairs.Accepted = 165;
  TSearchReport pair = Report(TSearchPhase::Pairs, pairs, 2000);
  // The float 2.1F is printed at double precision as 2.09999990463257 kcal/mol, and the expected
  // line pins that exact text.
  pair.Params.PrimerLowestAnnealingTaildG = 2.1F;
  log.WriteReport(pair, "", "");

  // "\xBA" and "C" are split into two literals because, written together, the C would be read as
  // part of the hex escape. The parameter summary follows the pair block once, at the end.
  const std::vector<std::string> expected = {
      "G|",
      "G|Vardelo - 1.1.2         01.02.2024 - 13:45:07",
      "G|",
      "U|Sequence",
      "U|",
      "N|Filename      : Example.fasta",
      "N|Length        : 1234 bp",
      "N|",
      "U|",
      "U|Upper primer search:",
      "N|",
      "B|Total  (theoretical)                        4815",
      "B|Total  (actual)                             4790",
      "B|",
      "U|Discarded primers                                      ",
      "N|  Last base not G or C                     -2400",
      "N|  Tm not in range                          -1200",
      "N|  3'-tail GC% not in range                 -300",
      "N|  GC% not in range                         -200",
      "N|  Primer 3'-tail annealing below limit     -100",
      "N|  Primer annealing below limit             -90",
      "N|  Additional tail priming sites            -80",
      "U|                                                       ",
      "B|Accepted primers                            420",
      "B|",
      "U|",
      "U|Lower primer search:    -     FIXED",
      "N|",
      "B|Total  (theoretical)                        1",
      "B|Total  (actual)                             1",
      "B|",
      "U|Discarded primers                                      ",
      "N|  Last base not G or C                     -0",
      "N|  Tm not in range                          -0",
      "N|  3'-tail GC% not in range                 -0",
      "N|  GC% not in range                         -0",
      "N|  Primer 3'-tail annealing below limit     -0",
      "N|  Primer annealing below limit             -0",
      "N|  Additional tail priming sites            -0",
      "U|                                                       ",
      "B|Accepted primers                            1",
      "B|",
      "U|",
      "U|Primer pair search:",
      "N|",
      "B|Total                                       420",
      "B|",
      "U|Discarded primer pairs                                 ",
      "N|  Product shorter than limit               -100",
      "N|  Product longer than limit                -50",
      "N|  Tm difference above limit                -40",
      "N|  GC% difference above limit               -30",
      "N|  Length difference above limit            -20",
      "N|  3'-tail annealing below limit            -10",
      "N|  Annealing below limit                    -5",
      "U|                                                       ",
      "B|Accepted primer pairs                       165",
      "B|",
      "B|",
      "U|Parameters",
      "N|",
      "B|Individual primer options",
      "N|",
      "N|  Primer length                             18 - 22 nt",
      "N|  Melting temperature                       50 - 65 \xBA"
      "C",
      "N|  GC%                                       40 - 70 %",
      "N|  3'-tail GC%                               55 - 75 %",
      "N|          - 3'-tail length                  7",
      "N|",
      "N|  The last base in the 3'-end should be G or C",
      "N|",
      "B|Primer dimer options",
      "N|",
      "N|  Lowest accepted dG for primer             -4.5 kcal/mol",
      "N|  Lowest accepted dG for 3'-tail            2.09999990463257 kcal/mol",
      "N|          - 3'-tail length                  7",
      "N|",
      "B|Primer pair options",
      "N|",
      "N|  Allowed melting temperature difference    4 \xBA"
      "C",
      "N|  Allowed primer length difference          3",
      "N|  Allowed primer GC% difference             10",
      "N|",
      "B|Primer search range",
      "N|",
      "N|  Minimum PCR product length                300 bp",
      "N|  Maximum PCR product length                1000 bp",
      "N|  Search primers within the same ragion     1 - 1234",
      "N|",
      "B|Advanced options",
      "N|",
      "N|  Maximum mono/dinucleotide repeat length   5",
      "N|  Check primer 3'-tail uniqueness",
      "N|          - 3'-tail length                  10",
  };
  EXPECT_EQ(StyledLines(log.Document()), expected);
}

// Discard lines follow the options the search took; only the Tm difference is always listed.
TEST(SearchLog, EveryOptionOffListsOnlyTheTmDifference) {
  const TSearchSnapshot open = testing::OpenParams(18, 22);
  TSearchLog log;
  log.WritePrimerBlock(TSearchPhase::Upper, false, PrimerCounters(), open, 1000);
  log.WritePairBlock(TSearchCounters{}, open, 2000);
  std::vector<std::string> discards;
  for (const std::string& line : StyledLines(log.Document()))
    if (line.size() > 45 && line[45] == '-') discards.push_back(line);
  // With every option off, no primer discard line appears at all. The pair block keeps only the Tm
  // difference line, at 0 because its counters are empty.
  EXPECT_EQ(discards, (std::vector<std::string>{"N|  Tm difference above limit                -0"}));

  // Default TSearchRegions prints the same-region range as "1 - 1", the last line of the summary.
  log.WriteParameterSummary(open, TSearchRegions{});
  const std::vector<std::string> lines = StyledLines(log.Document());
  // With their options off, the dimer section and the advanced section are left out entirely.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "B|Primer dimer options"), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "B|Advanced options"), 0);
  EXPECT_EQ(lines.back(), "N|  Search primers within the same ragion     1 - 1");
}

// The SantaLucia method names itself and its conditions after the primer lengths; the other methods'
// summaries stay as they were.
TEST(SearchLog, SantaLuciaSummaryNamesTheMethodAndConditions) {
  const TSearchSnapshot open = testing::OpenParams(18, 22);
  TSearchLog nn;
  // NearestNeighbour with default conditions must give the same lines as the overload without a
  // method.
  nn.WriteParameterSummary(open, TSearchRegions{}, TTmMethod::NearestNeighbour, TTmConditions{});
  TSearchLog plain;
  plain.WriteParameterSummary(open, TSearchRegions{});
  EXPECT_EQ(StyledLines(nn.Document()), StyledLines(plain.Document()));

  // The second constructor argument is the decimal separator, so 2.5 prints as "2,5" and 0.6 as
  // "0,6".
  TSearchLog log("2.0", ',');
  log.WriteParameterSummary(open, TSearchRegions{}, TTmMethod::SantaLucia,
                            TTmConditions{40, 250, 2.5, 0.6, TSaltModel::Owczarzy2008});
  const std::vector<std::string> lines = StyledLines(log.Document());
  const auto length =
      std::find(lines.begin(), lines.end(), "N|  Primer length                             18 - 22 nt");
  ASSERT_NE(length, lines.end());
  // The method line and the conditions line must come directly after the primer length line.
  EXPECT_EQ(
      std::vector(length + 1, length + 3),
      (std::vector<std::string>{
          "N|  Tm method                                 SantaLucia 1998, salt correction Owczarzy 2008",
          "N|          - conditions                      Na+ 40 mM, Mg2+ 2,5 mM, dNTP 0,6 mM, DNA 250 nM"}));
}

// Reaching a count limit is reported as exceeding it.
TEST(SearchLog, CountLimitLines) {
  const struct {
    std::int64_t accepted;
    std::int32_t limit;
    bool shown;
  } cases[] = {{999, 1000, false}, {1000, 1000, true}, {1, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.accepted);
    TSearchCounters counters;
    counters.Accepted = c.accepted;
    TSearchLog primers;
    primers.WritePrimerBlock(TSearchPhase::Upper, false, counters, DefaultSearchSnapshot(), c.limit);
    TSearchLog pairs;
    pairs.WritePairBlock(counters, DefaultSearchSnapshot(), c.limit);
    const std::vector<std::string> primerLines = StyledLines(primers.Document());
    const std::vector<std::string> pairLines = StyledLines(pairs.Document());
    if (c.shown) {
      const std::string limit = std::to_string(c.limit);
      // When the limit is reached, each block ends with the bold message carrying the limit and
      // then an empty normal line.
      EXPECT_EQ(std::vector(primerLines.end() - 2, primerLines.end()),
                (std::vector<std::string>{"B|Maximum primer count exceeded!  " + limit, "N|"}));
      EXPECT_EQ(std::vector(pairLines.end() - 2, pairLines.end()),
                (std::vector<std::string>{"B|Maximum primer pair count exceeded!  " + limit, "N|"}));
    } else {
      // Below the limit, both blocks end with their usual empty bold line.
      EXPECT_EQ(primerLines.back(), "B|");
      EXPECT_EQ(pairLines.back(), "B|");
    }
  }
}

TEST(SearchLog, DifferentRegionsAndUserDecimalSeparator) {
  TSearchSnapshot p = testing::OpenParams(18, 22);
  // Turning this off switches the range section to separate upper and lower regions.
  p.RBBothPrimersChecked = false;
  p.PCRPrimersTmDifference = 2.5F;
  p.CBGCDifferenceChecked = true;
  p.PCRPrimersGCDifference = 10;
  TSearchLog log("2.0", ',');
  // A fixed upper primer's phase starts and ends at 1.
  log.WriteParameterSummary(p, TSearchRegions{1, 1, 400, 900});
  const std::vector<std::string> lines = StyledLines(log.Document());
  // The last 11 lines cover the pair options and range sections; no length difference line appears
  // among them.
  const std::vector<std::string> tail(lines.end() - 11, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "N|",
                      "B|Primer pair options",
                      "N|",
                      "N|  Allowed melting temperature difference    2,5 \xBA"
                      "C",
                      "N|  Allowed primer GC% difference             10",
                      "N|",
                      "B|Primer search range",
                      "N|",
                      "N|  Search primers within different regions",
                      "N|         Upper primer region                1 - 23",
                      "N|         Lower primer region                400 - 922",
                  }));
}

TEST(SearchLog, CanceledNoticeAndSave) {
  TSearchLog log;
  // Backslash separators are also stripped from the file name, leaving "x.seq".
  log.WriteHeader("d", "t", "C:\\Data\\x.seq", 0);
  log.WriteCanceled();
  const std::vector<std::string> lines = StyledLines(log.Document());
  // Index 5 is the file name line: it follows the grey blank, the title, the grey blank,
  // "Sequence" and an underlined blank.
  EXPECT_EQ(lines[5], "N|Filename      : x.seq");
  EXPECT_EQ(std::vector(lines.end() - 4, lines.end()),
            (std::vector<std::string>{"N|", "N|", "B|Search canceled by user!", "N|"}));

  // The log is saved to a fixed name in the temp directory and loaded back, so the document must
  // survive a round trip through the file.
  const auto path = std::filesystem::temp_directory_path() / "vardelo_searchlog_test_1Log.rtf";
  log.Save(path.string());
  EXPECT_EQ(LoadRichTextFile(path.string()), log.Document());
  // The remove still runs when the EXPECT above fails, because EXPECT does not abort the test.
  std::filesystem::remove(path);
}

// The blocks written from a real search's reports agree with its counters.
TEST(SearchLog, WrittenFromASearch) {
  // A real search on a 45-base sequence with primers of 18 to 20 nt.
  testing::TSearchRun run(
      testing::MakeInput("ACGTTGCAAGGCTTACCGATGCATGCCAGTTAGGCATCGATTACG", testing::OpenParams(18, 20)));
  // One report per phase: upper, lower and pairs.
  ASSERT_EQ(run.observer.reports.size(), 3u);
  TSearchLog log;
  for (const TSearchReport& report : run.observer.reports) log.WriteReport(report, "d", "t");
  const std::vector<std::string> lines = StyledLines(log.Document());
  const TSearchCounters& upper = run.Counters(TSearchPhase::Upper);
  EXPECT_EQ(lines[11],
            "B|Total  (theoretical)                        " + std::to_string(upper.TotalTheoretical));
  EXPECT_EQ(lines[12], "B|Total  (actual)                             " + std::to_string(upper.TotalActual));
  EXPECT_LE(upper.TotalActual, upper.TotalTheoretical);
  const std::string pairs = "B|Accepted primer pairs                       " +
                            std::to_string(run.Counters(TSearchPhase::Pairs).Accepted);
  // The accepted pairs line must appear exactly once, with the pair phase's own count.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), pairs), 1);
}

}  // namespace
}  // namespace vardelo
