// The primer set in a project file: older files stay byte for byte, the set comes back whole, and a
// bad row names its line and leaves document and file as they were.
#include "document/projectprimerset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/primermolinfo.h"
#include "fileio/fileerror.h"
#include "panel/primertable.h"
#include "settings/inifile.h"
#include "testfiles.h"

namespace vardelo {
namespace {

using testing::ReadBytes;
using testing::TTempFolder;
using testing::WriteBytes;
using Strings = std::vector<std::string>;

// A project as the versions before the primer set wrote it.
constexpr const char* kOldProject =
    "[DIDUrized]\r\nPrimerLowestTm=52\r\n[Repeats]\r\nCBRepeats=1\r\n[Uniqueness]\r\nU=2\r\n"
    "[PrimerPair]\r\nPrimer1Fixed=0\r\nPrimer1=ACGTACGTAC\r\nPrimer1Pos=3\r\nPrimer1Length=10\r\n"
    "Primer2Fixed=0\r\nPrimer2=\r\nPrimer2Pos=-1\r\nPrimer2Length=12\r\n\r\n"
    "[Sequence]\r\nLine0=GGACGTACGTACTTGCAAGGCTTAACCGTTGCAAGGCTTAACCGTAAGGC\r\nLine1=TTAACC\r\n";

// The seven rows must pair into three: amp1 in pool B with an alternative LEFT, amp2 in pool A
// under _F/_R names, amp3 with "." for sites and pool.
TPrimerSet SampleSet() {
  // Pools named out of order, one pair placed with an alternative primer, one without sites or pool.
  return PairPrimers(
      ReadPrimerBed("chr1\t100\t120\tamp1_LEFT\tB\t+\tACGTACGTACGTACGTACGT\n"
                    "chr1\t98\t120\tamp1_LEFT_alt1\tB\t+\tGGACGTACGTACGTACGTACGT\n"
                    "chr1\t480\t500\tamp1_RIGHT\tB\t-\tTTTTCCCCGGGGAAAATTTT\n"
                    ".\t0\t0\tamp2_F\tA\t+\tCCCCAAAAGGGGTTTTACGT\n"
                    ".\t0\t0\tamp2_R\tA\t-\tAAAACCCCGGGGTTTTACGA\n"
                    ".\t0\t0\tamp3_LEFT\t.\t+\tGATTACAGATTACAGATTAC\n"
                    ".\t0\t0\tamp3_RIGHT\t.\t-\tCATTAGCATTAGCATTAGCA\n"));
}

// The old file ends its PrimerPair section with an empty line; getting identical bytes back means
// an unchanged save reproduces that layout too.
TEST(ProjectPrimerSetTest, OldProjectReadsAnEmptySetAndSavesTheSameBytes) {
  TTempFolder folder;
  const std::string path = folder.File("old.vdp");
  WriteBytes(path, kOldProject);
  TPrimerMolInfo document;
  document.OpenFromFile(path);
  EXPECT_TRUE(document.PrimerSet().pairs.empty());
  document.SaveToFile(path);
  EXPECT_EQ(ReadBytes(path), kOldProject);
}

TEST(ProjectPrimerSetTest, SetRoundTripsBeforeTheDocumentSections) {
  TTempFolder folder;
  const std::string path = folder.File("set.vdp");
  WriteBytes(path, kOldProject);
  TPrimerMolInfo document;
  document.OpenFromFile(path);
  int notified = 0;
  document.OnPrimerSetChange = [&](TMolInfo&) { ++notified; };
  // Setting the set fires OnPrimerSetChange exactly once and marks the document modified.
  document.SetPrimerSet(SampleSet());
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(document.Modified());
  document.SaveToFile(path);

  // PrimerSet is written after the foreign sections and before PrimerPair and Sequence.
  EXPECT_EQ(IniFile(path).ReadSections(),
            (Strings{"DIDUrized", "Repeats", "Uniqueness", "PrimerSet", "PrimerPair", "Sequence"}));
  TPrimerMolInfo reopened;
  reopened.OnPrimerSetChange = [&](TMolInfo&) { ++notified; };
  reopened.OpenFromFile(path);
  // Opening a file that holds a set fires the handler as well, taking the shared count from 1 to
  // 2.
  EXPECT_EQ(notified, 2);
  const TPrimerSet& set = reopened.PrimerSet();
  // Comparing the BED text checks every row, name, pool and site at once.
  EXPECT_EQ(FormatPrimerBed(set), FormatPrimerBed(SampleSet()));
  ASSERT_EQ(set.pairs.size(), 3U);
  EXPECT_EQ(set.PoolName(set.pairs[0].pool), "B");
  // amp3, whose pool column is ".", reads back with pool index 0.
  EXPECT_EQ(set.pairs[2].pool, 0);
  ASSERT_TRUE(set.pairs[0].amplicon.has_value());
  // The amplicon starts at 98, where amp1_LEFT_alt1 begins, not at the LEFT primer's 100.
  EXPECT_EQ(set.pairs[0].amplicon->start, 98);
  EXPECT_FALSE(set.pairs[1].primers[0].site.has_value());
  // The PrimerPair section is still read alongside the set.
  EXPECT_EQ(reopened.UpperPrimer(), "ACGTACGTAC");

  // An emptied set takes its section with it.
  reopened.SetPrimerSet({});
  reopened.SaveToFile(path);
  EXPECT_FALSE(IniFile(path).SectionExists(kPrimerSetSection));
}

TEST(ProjectPrimerSetTest, BadRowNamesItsKeyAndChangesNothing) {
  struct TCase {
    const char* name;
    std::string section;
    std::string message;
  };
  // Each message starts with the section and key of the failing row; in the third case the keys
  // "hand" and "more" still count as rows, and the pair is named by Primer0, its first row.
  const TCase cases[] = {
      {"a name without a side",
       "Primer0=.\t0\t0\tx_LEFT\t1\t+\tACGT\r\nPrimer1=.\t0\t0\tx_MIDDLE\t1\t+\tACGT\r\n",
       "[PrimerSet] Primer1: the name x_MIDDLE"},
      {"too few columns", "Primer0=.\t0\t0\tx_LEFT\r\n", "[PrimerSet] Primer0: a primer BED line has 6 or 7"},
      {"a pair without its lower primer, named by its first row",
       "Primer0=.\t0\t0\ty_F\t1\t+\tACGT\r\nhand=.\t0\t0\tz_F\t1\t+\tACGT\r\nmore=.\t0\t0\tz_R\t1\t-"
       "\tACGT\r\n",
       "[PrimerSet] Primer0: pair y has no _RIGHT primer"},
      {"a character that is not a base", "Primer0=.\t0\t0\tx_LEFT\t1\t+\tAC1T\r\n",
       "[PrimerSet] Primer0: the sequence holds"},
  };
  TTempFolder folder;
  const std::string path = folder.File("bad.vdp");
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.name);
    // The bad PrimerSet section comes last, after an otherwise valid old project.
    const std::string bytes = std::string(kOldProject) + "[PrimerSet]\r\n" + test.section;
    WriteBytes(path, bytes);
    TPrimerMolInfo document;
    // The document holds "ACGT" before the open, so a failed open can be seen to leave it
    // unchanged.
    document.SetSequence("ACGT");
    try {
      document.OpenFromFile(path);
      ADD_FAILURE() << "no error";
    } catch (const TFileError& error) {
      EXPECT_EQ(error.Path(), path);
      // rfind with position 0 is a prefix test: the reason must start with the expected text.
      EXPECT_EQ(error.Reason().rfind(test.message, 0), 0U) << error.Reason();
    }
    EXPECT_EQ(document.Sequence(), "ACGT");
    // Reading must not rewrite the file, even when it fails.
    EXPECT_EQ(ReadBytes(path), bytes);
  }
}

}  // namespace
}  // namespace vardelo
