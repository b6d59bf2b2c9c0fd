#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/primermolinfo.h"
#include "fileio/fileerror.h"
#include "testfiles.h"

namespace vardelo {
namespace {

using testing::Bases;
using testing::ReadBytes;
using testing::TTempFolder;
using testing::WriteBytes;

struct TOpenCase {
  const char* ext;
  const char* content;
  const char* name;  // MolName after opening
  bool recognized;
};

void PrintTo(const TOpenCase& c, std::ostream* os) { *os << c.ext; }

class OpenExtensionTest : public ::testing::TestWithParam<TOpenCase> {};

// Each extension must reach its own reader, compared exactly (case counts).
TEST_P(OpenExtensionTest, ChoosesTheReaderByExtension) {
  const TOpenCase& c = GetParam();
  TTempFolder folder;
  const std::string path = folder.File(std::string("sample") + c.ext);
  WriteBytes(path, c.content);
  TPrimerMolInfo doc;
  std::vector<std::string> messages;
  doc.OnError = [&](TMolInfo&, const std::string& m) { messages.push_back(m); };
  doc.OpenFromFile(path);
  EXPECT_TRUE(doc.HasFile());
  EXPECT_FALSE(doc.Modified());
  if (c.recognized) {
    EXPECT_EQ(doc.Sequence(), "ACGTAC");
    EXPECT_EQ(doc.MolName(), c.name);
    EXPECT_EQ(doc.FileName(), path);
    EXPECT_TRUE(messages.empty());
  } else {
    EXPECT_EQ(doc.Sequence(), "");
    EXPECT_EQ(doc.MolName(), "");
    EXPECT_EQ(doc.FileName(), "");
    EXPECT_EQ(messages, std::vector<std::string>{"Sequence file was not recognized!"});
  }
}

constexpr const char* kFasta = ">fa\nACGTAC\n";
constexpr const char* kEmbl = "DE   emb\nSQ   Sequence 6 BP;\nacgtac 6\n//\n";
constexpr const char* kGenBank = "DEFINITION  gbname\nORIGIN\n        1 acgtac\n//\n";
constexpr const char* kPir = ">P1;pir\n    Length: 6\nACGTAC*\n";
constexpr const char* kGcg = "x  Length: 6  Type: N  Check: 1 ..\n\n       1 ACGTAC\n";

INSTANTIATE_TEST_SUITE_P(
    Extensions, OpenExtensionTest,
    ::testing::Values(TOpenCase{".fsa", kFasta, "fa", true}, TOpenCase{".fst", kFasta, "fa", true},
                      TOpenCase{".fas", kFasta, "fa", true}, TOpenCase{".fs", kFasta, "fa", true},
                      TOpenCase{".txt", kFasta, "fa", true}, TOpenCase{"", kFasta, "fa", true},
                      TOpenCase{".seq", kGcg, "", true}, TOpenCase{".emb", kEmbl, " emb", true},
                      TOpenCase{".gcg", kEmbl, " emb", true}, TOpenCase{".pir", kPir, "P1;pir", true},
                      TOpenCase{".nbr", kPir, "P1;pir", true}, TOpenCase{".gb", kGenBank, "gbname", true},
                      TOpenCase{".FST", kFasta, "", false}, TOpenCase{".xyz", kFasta, "", false},
                      // A reader that finds text but not one base: nothing to open.
                      TOpenCase{".fst", ">fa\nxxxx\n", "", false}),
    [](const auto& info) {
      std::string ext = info.param.ext[0] ? info.param.ext + 1 : "none";
      return ext + "_" + std::to_string(info.index);
    });

struct TSaveCase {
  const char* ext;
  const char* starts;  // the first bytes of the written file
};

void PrintTo(const TSaveCase& c, std::ostream* os) { *os << c.ext; }

class SaveExtensionTest : public ::testing::TestWithParam<TSaveCase> {};

TEST_P(SaveExtensionTest, ChoosesTheWriterByExtension) {
  TTempFolder folder;
  const std::string path = folder.File(std::string("out") + GetParam().ext);
  TPrimerMolInfo doc;
  doc.SetSequence(Bases(120));
  doc.SetMolName("mol");
  doc.SaveToFile(path);
  EXPECT_EQ(ReadBytes(path).rfind(GetParam().starts, 0), 0U) << ReadBytes(path).substr(0, 40);
  EXPECT_EQ(doc.FileName(), path);
  EXPECT_FALSE(doc.Modified());
  EXPECT_TRUE(doc.HasFile());
}

INSTANTIATE_TEST_SUITE_P(Extensions, SaveExtensionTest,
                         ::testing::Values(TSaveCase{".fs", ">mol\r\n"}, TSaveCase{".fst", ">mol\r\n"},
                                           TSaveCase{".pir", ">mol\r\n    Length: 120\r\n"},
                                           TSaveCase{".txt", "ACGTTGCAAG"}, TSaveCase{"", "ACGTTGCAAG"},
                                           TSaveCase{".seq", "File: out.seq\r\n"},
                                           TSaveCase{".vdp", "[PrimerPair]\r\n"}));

class SaveRefusedTest : public ::testing::TestWithParam<const char*> {};

// Saving under an extension without a writer used to write nothing yet take the name and report the
// document as saved; it must fail and leave the document and any file of that name as they were.
TEST_P(SaveRefusedTest, ExtensionWithoutWriterIsRefused) {
  TTempFolder folder;
  const std::string path = folder.File(std::string("out") + GetParam());
  WriteBytes(path, "old content");
  TPrimerMolInfo doc;
  doc.SetSequence(Bases(120));
  doc.SetFileName("/old/name.fst");
  try {
    doc.SaveToFile(path);
    FAIL() << "saved under " << GetParam();
  } catch (const TFileError& e) {
    EXPECT_EQ(e.Path(), path);
    EXPECT_EQ(e.Reason(),
              std::string("No sequence format is known for the extension \"") + GetParam() + "\"");
  }
  EXPECT_EQ(doc.FileName(), "/old/name.fst");
  EXPECT_TRUE(doc.Modified());
  EXPECT_EQ(ReadBytes(path), "old content");
}

INSTANTIATE_TEST_SUITE_P(Extensions, SaveRefusedTest,
                         ::testing::Values(".fsa", ".fas", ".emb", ".gcg", ".gb", ".nbr", ".FST", ".doc"));

// A write that fails in the file system must leave the name, the flag and the old file alone.
TEST(MolInfoFileTest, FailedSaveChangesNothing) {
  TTempFolder folder;
  // The temporary name beside it is longer than a file name may be, so the write fails.
  const std::string path = folder.File(std::string(248, 'a') + ".fst");
  WriteBytes(path, "old content");
  TPrimerMolInfo doc;
  doc.SetSequence(Bases(120));
  doc.SetFileName("/old/name.fst");
  EXPECT_THROW(doc.SaveToFile(path), TFileError);
  EXPECT_THROW(doc.SaveToFile(folder.File("missing/dir/out.vdp")), TFileError);
  EXPECT_EQ(doc.FileName(), "/old/name.fst");
  EXPECT_TRUE(doc.Modified());
  EXPECT_EQ(ReadBytes(path), "old content");
}

// Documented behaviour: an empty document writes no file but takes the name.
TEST(MolInfoFileTest, EmptyDocumentSavesNoFileButTakesTheName) {
  TTempFolder folder;
  for (const char* ext : {".seq", ".vdp"}) {
    const std::string path = folder.File(std::string("empty") + ext);
    TPrimerMolInfo doc;
    doc.SaveToFile(path);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(doc.FileName(), path);
    EXPECT_FALSE(doc.Modified());
    EXPECT_TRUE(doc.HasFile());
  }
}

// Primers, fixed flags and lengths must survive a project round trip; the name is not stored.
TEST(MolInfoFileTest, ProjectRoundTripKeepsPrimers) {
  TTempFolder folder;
  const std::string path = folder.File("p.vdp");
  TPrimerMolInfo doc;
  doc.SetSequence(Bases(300));
  doc.SetMolName("mol");
  doc.SetUpperPrimer(false, 101, 22, "");
  doc.SetLowerPrimer(true, -1, 0, " AACCGGTTAACC ");
  doc.SaveToFile(path);

  TPrimerMolInfo copy;
  copy.OpenFromFile(path);
  EXPECT_EQ(copy.Sequence(), doc.Sequence());
  EXPECT_EQ(copy.MolName(), "");
  EXPECT_EQ(copy.FileName(), path);
  EXPECT_EQ(copy.UpperPrimer(), doc.UpperPrimer());
  EXPECT_EQ(copy.UpperPos(), 101);
  EXPECT_EQ(copy.UpperLength(), 22);
  EXPECT_FALSE(copy.UpperFixed());
  EXPECT_TRUE(copy.LowerFixed());
  EXPECT_EQ(copy.LowerPos(), -1);
  EXPECT_EQ(copy.LowerPrimer(), "AACCGGTTAACC");
  EXPECT_FALSE(copy.Modified());
}

// A project without primers or sequence: default length -1 gives the minimum 10; no sequence empties
// the document silently.
TEST(MolInfoFileTest, HandMadeProjects) {
  TTempFolder folder;
  const std::string noPrimers = folder.File("a.vdp");
  WriteBytes(noPrimers, "[Sequence]\r\nx=" + Bases(60) + "\r\ny=" + Bases(20) + "\r\n");
  TPrimerMolInfo doc;
  std::vector<std::string> messages;
  doc.OnError = [&](TMolInfo&, const std::string& m) { messages.push_back(m); };
  doc.OpenFromFile(noPrimers);
  EXPECT_EQ(doc.SeqLength(), 80);
  EXPECT_EQ(doc.UpperPos(), -1);
  EXPECT_EQ(doc.UpperLength(), 10);
  EXPECT_EQ(doc.LowerLength(), 10);

  const std::string noSequence = folder.File("b.vdp");
  WriteBytes(noSequence, "[PrimerPair]\r\nPrimer1Pos=3\r\n");
  doc.OpenFromFile(noSequence);
  EXPECT_EQ(doc.SeqLength(), 0);
  EXPECT_EQ(doc.FileName(), "");
  EXPECT_TRUE(doc.HasFile());
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace vardelo
