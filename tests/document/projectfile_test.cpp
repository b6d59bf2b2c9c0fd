// The document's sections of a project file: what is written, in which order, and how it reads back.
#include "document/projectfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/filefaults.h"
#include "settings/inifile.h"
#include "testfiles.h"

namespace vardelo {
namespace {

using testing::Bases;
using testing::Filtered;
using testing::ReadBytes;
using testing::TTempFolder;
using testing::WriteBytes;
using Strings = std::vector<std::string>;

TSeqRecord Sequence(std::size_t length) {
  TSeqRecord record;
  record.name = "not stored";
  record.sequence = Bases(length);
  record.length = static_cast<std::int32_t>(length);
  return record;
}

TPrimerRecord Primer(bool fixed, std::string text, std::int32_t position, std::int32_t length) {
  TPrimerRecord primer;
  primer.fixed = fixed;
  primer.sequence = std::move(text);
  primer.position = position;
  primer.length = length;
  return primer;
}

void ExpectPrimer(const TPrimerRecord& actual, const TPrimerRecord& expected) {
  EXPECT_EQ(actual.fixed, expected.fixed);
  EXPECT_EQ(actual.sequence, expected.sequence);
  EXPECT_EQ(actual.position, expected.position);
  EXPECT_EQ(actual.length, expected.length);
}

// Three cases: 120 bases with both primers placed, 1 base with an empty unplaced upper primer, and
// 250,001 bases, which at the 50 bases per Line key checked below needs 5001 keys, the last
// holding a single base.
TEST(ProjectFileTest, RoundTripKeepsSequenceAndPrimers) {
  TTempFolder folder;
  const std::string path = folder.File("p.vdp");
  struct TCase {
    std::size_t length;
    TPrimerRecord upper;
    TPrimerRecord lower;
  };
  const TCase cases[] = {
      {120, Primer(false, "ACGTTGCAAGGCTTAACCGT", 1, 20), Primer(true, "TGCAACGT", 101, 8)},
      // A custom lower primer is kept in its 3'->5' form.
      {1, Primer(false, "", -1, 18), Primer(true, "TTGCAGGAC", -1, 9)},
      // Far more "Line" keys than any fixed buffer would hold.
      {250'001, Primer(true, "GGCTTAACCG", 10, 10), Primer(false, "", -1, 22)},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.length);
    // Every case writes to the same path, so each write must fully replace the file left by the
    // case before.
    WriteProjectFile(path, Sequence(test.length), test.upper, test.lower);
    TSeqRecord sequence;
    TPrimerRecord upper;
    TPrimerRecord lower;
    // The reader fills the name with "" and fileName with the path it read, whatever the record
    // held when written, so the "not stored" name set by Sequence does not come back.
    ReadProjectFile(path, sequence, upper, lower);
    // Filtered applies the document's filter, so only the bases are compared and any layout the
    // writer adds is ignored.
    EXPECT_EQ(Filtered(sequence.sequence), Bases(test.length));
    EXPECT_EQ(sequence.name, "");
    EXPECT_EQ(sequence.fileName, path);
    ExpectPrimer(upper, test.upper);
    ExpectPrimer(lower, test.lower);
  }
}

// The file already holds a stale PrimerPair, a four-key Sequence and three foreign sections; the
// write must rewrite its own two sections and keep the others with their values.
TEST(ProjectFileTest, WritesKeysInOrderAndKeepsOtherSections) {
  TTempFolder folder;
  const std::string path = folder.File("p.vdp");
  WriteBytes(
      path,
      "[DIDUrized]\r\nPrimerLowestTm=52\r\n[PrimerPair]\r\nPrimer1=OLD\r\n[Sequence]\r\n"
      "Line0=A\r\nLine1=C\r\nLine2=G\r\nLine3=T\r\n[Repeats]\r\nCBRepeats=1\r\n[Uniqueness]\r\nU=2\r\n");
  // The upper primer text "  ACGT " is expected back as "ACGT", so the writer drops the
  // surrounding blanks before storing it.
  WriteProjectFile(path, Sequence(120), Primer(false, "  ACGT ", -1, 20), Primer(false, "", -1, 21));
  const IniFile ini(path);
  // Untouched sections keep their order and PrimerPair and Sequence move to the end, although
  // PrimerPair was second and Sequence third before.
  EXPECT_EQ(ini.ReadSections(), (Strings{"DIDUrized", "Repeats", "Uniqueness", "PrimerPair", "Sequence"}));
  EXPECT_EQ(ini.ReadSectionValues("PrimerPair"),
            (Strings{"Primer1Fixed=0", "Primer1=ACGT", "Primer1Pos=-1", "Primer1Length=20", "Primer2Fixed=0",
                     "Primer2=", "Primer2Pos=-1", "Primer2Length=21"}));
  const std::string b = Bases(120);
  // 120 bases give Line0 and Line1 of 50 each and Line2 of 20; the old Line3 is gone, so the
  // Sequence section is replaced as a whole rather than key by key.
  EXPECT_EQ(ini.ReadSectionValues("Sequence"),
            (Strings{"Line0=" + b.substr(0, 50), "Line1=" + b.substr(50, 50), "Line2=" + b.substr(100)}));
  EXPECT_EQ(ini.ReadString("DIDUrized", "PrimerLowestTm", ""), "52");
  EXPECT_EQ(ini.ReadString("Uniqueness", "U", ""), "2");
  // The raw bytes must show CR LF straight after the section header.
  EXPECT_NE(ReadBytes(path).find("[Sequence]\r\nLine0="), std::string::npos);
}

TEST(ProjectFileTest, ReadsHandMadeFiles) {
  struct TCase {
    const char* name;
    std::string content;
    std::string sequence;
    TPrimerRecord upper;
  };
  // What the reader gives for a primer whose keys are missing: not fixed, empty text, position and
  // length -1.
  const TPrimerRecord absent = Primer(false, "", -1, -1);
  // Line values are joined in file order whatever their key names, so Line2, foo, Line0 give
  // AAAA+CCCC+GGGG; "$10" reads as 16, Fixed=7 as true and "x" as length -1; a Line0 under another
  // section is not sequence.
  const TCase cases[] = {
      {"keys renamed and out of order still read in file order",
       "[Sequence]\r\nLine2=AAAA\r\nfoo=CCCC\r\nLine0=GGGG\r\n", "AAAACCCCGGGG", absent},
      {"no PrimerPair section: primers absent with length -1", "[Sequence]\r\nLine0=ACGT\r\n", "ACGT",
       absent},
      {"hexadecimal and bad numbers",
       "[PrimerPair]\r\nPrimer1Fixed=7\r\nPrimer1=ACG\r\nPrimer1Pos=$10\r\n"
       "Primer1Length=x\r\n[Sequence]\r\nLine0=ACGT\r\n",
       "ACGT", Primer(true, "ACG", 16, -1)},
      {"no Sequence section", "[PrimerPair]\r\nPrimer1Pos=3\r\n", "", Primer(false, "", 3, -1)},
      {"empty Sequence section", "[Sequence]\r\n[Other]\r\nLine0=ACGT\r\n", "", absent},
      {"not an INI file", "ACGT\r\nACGT\r\n", "", absent},
  };
  TTempFolder folder;
  const std::string path = folder.File("hand.vdp");
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.name);
    WriteBytes(path, test.content);
    TSeqRecord sequence;
    TPrimerRecord upper;
    TPrimerRecord lower;
    ReadProjectFile(path, sequence, upper, lower);
    EXPECT_EQ(Filtered(sequence.sequence), test.sequence);
    ExpectPrimer(upper, test.upper);
  }
}

// The outputs start with left-over values, so the reader must reset them even when the file does
// not exist.
TEST(ProjectFileTest, MissingFileReadsEmpty) {
  TTempFolder folder;
  TSeqRecord sequence;
  sequence.sequence = "left over";
  TPrimerRecord upper = Primer(true, "ACGT", 5, 4);
  TPrimerRecord lower = upper;
  ReadProjectFile(folder.File("none.vdp"), sequence, upper, lower);
  EXPECT_EQ(sequence.sequence, "");
  ExpectPrimer(upper, Primer(false, "", -1, -1));
  ExpectPrimer(lower, Primer(false, "", -1, -1));
}

// Saving an empty document must neither create a project nor touch an existing one.
TEST(ProjectFileTest, EmptySequenceWritesNothing) {
  TTempFolder folder;
  // A zero-length record with unplaced primers: no file may appear.
  WriteProjectFile(folder.File("new.vdp"), Sequence(0), Primer(false, "", -1, 20), Primer(false, "", -1, 20));
  EXPECT_FALSE(std::filesystem::exists(folder.File("new.vdp")));
  WriteBytes(folder.File("old.vdp"), "[Sequence]\r\nLine0=ACGT\r\n");
  WriteProjectFile(folder.File("old.vdp"), Sequence(0), Primer(false, "", -1, 20), Primer(false, "", -1, 20));
  EXPECT_EQ(ReadBytes(folder.File("old.vdp")), "[Sequence]\r\nLine0=ACGT\r\n");
}

// A failed save must leave the previous project byte for byte and name the path it failed on.
TEST(ProjectFileTest, FailedWriteKeepsOldFileAndThrows) {
  TTempFolder folder;
  const std::string path = folder.File("p.vdp");
  const std::string old = "[DIDUrized]\r\nPrimerLowestTm=52\r\n";
  WriteBytes(path, old);
  {
    // While this limit lives, the 5000-base write fails part way, well past the 1000-byte cap.
    const testing::TWriteLimit limit(1000);
    try {
      WriteProjectFile(path, Sequence(5000), Primer(false, "", -1, 20), Primer(false, "", -1, 20));
      ADD_FAILURE() << "no TFileError";
    } catch (const TFileError& error) {
      EXPECT_EQ(error.Path(), path);
    }
  }
  // Outside the limit's scope the old bytes must still be intact, so the write did not replace the
  // file before it finished.
  EXPECT_EQ(ReadBytes(path), old);
  // A folder given as the path must also end in TFileError rather than a silent return.
  EXPECT_THROW(WriteProjectFile(folder.Path().string(), Sequence(10), Primer(false, "", -1, 20),
                                Primer(false, "", -1, 20)),
               TFileError);
}

}  // namespace
}  // namespace vardelo
