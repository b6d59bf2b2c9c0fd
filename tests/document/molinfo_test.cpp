#include "document/molinfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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

// Records every notification and message of a document in the order they arrive.
struct TEventLog {
  std::vector<std::string> events;

  void Attach(TPrimerMolInfo& doc) {
    doc.OnChange = [this](TMolInfo&) { events.push_back("Change"); };
    doc.OnSeqChange = [this](TMolInfo&) { events.push_back("SeqChange"); };
    doc.OnPrimerChange = [this](TMolInfo&) { events.push_back("PrimerChange"); };
    doc.OnError = [this](TMolInfo&, const std::string& message) { events.push_back("Error: " + message); };
  }
};

TEST(MolInfoTest, NewDocumentDefaults) {
  TPrimerMolInfo doc;
  EXPECT_EQ(doc.MolName(), "Untitled");
  EXPECT_EQ(doc.UpperLength(), 20);
  EXPECT_EQ(doc.LowerLength(), 20);
  EXPECT_EQ(doc.UpperPos(), -1);
  EXPECT_EQ(doc.LowerPos(), -1);
  EXPECT_EQ(doc.TmMethod(), TTmMethod::NearestNeighbour);
  EXPECT_EQ(doc.GraphMethod(), TGraphMethod::MeltingTemp);
  EXPECT_TRUE(doc.Modified());
  EXPECT_FALSE(doc.HasFile());
  EXPECT_EQ(doc.NaConc(), 50);
  EXPECT_EQ(doc.DNAConc(), 200);
  EXPECT_EQ(doc.BasesFromEnd(), 7);
  EXPECT_FLOAT_EQ(doc.dGLimit(), 0.5F);
  EXPECT_EQ(doc.Temperature(), 25);
  EXPECT_TRUE(doc.UpperCaseSeq());
}

TEST(MolInfoTest, SetSequenceFiltersAndComplements) {
  TPrimerMolInfo doc;
  doc.SetSequence(" acgu-xyz ");
  EXPECT_EQ(doc.Sequence(), "ACGY");
  EXPECT_EQ(doc.Complement(), "TGCY");
  EXPECT_EQ(doc.SeqLength(), 4);
  EXPECT_EQ(doc.GCCount(), 2);
}

// A case change must re-filter the text and erase the primers (they index the old text).
TEST(MolInfoTest, LowerCaseRefiltersAndErasesPrimers) {
  TPrimerMolInfo doc;
  doc.SetSequence(Bases(100));
  doc.SetUpperPrimer(false, 5, 20, "");
  doc.SetUpperCaseSeq(false);
  std::string lower = Bases(100);
  for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
  EXPECT_EQ(doc.Sequence(), lower);
  EXPECT_EQ(doc.UpperPrimer(), "");
  EXPECT_EQ(doc.UpperPos(), -1);
}

// An emptied document must not keep the complement of the previous sequence.
TEST(MolInfoTest, EmptySequenceLeavesNoStaleComplement) {
  TPrimerMolInfo doc;
  doc.SetSequence(Bases(100));
  doc.SetSequence("xz-u!");
  EXPECT_EQ(doc.SeqLength(), 0);
  EXPECT_EQ(doc.Complement(), "");
  doc.SetLowerPrimer(true, 5, 20, "");
  EXPECT_EQ(doc.LowerPrimer(), "");
}

struct TEventCase {
  const char* name;
  std::function<void(TPrimerMolInfo&, const TTempFolder&)> action;
  std::vector<std::string> events;
  bool modified;
  bool hasFile;
};

void PrintTo(const TEventCase& c, std::ostream* os) { *os << c.name; }

class MolInfoEventTest : public ::testing::TestWithParam<TEventCase> {};

// The window repaints from these notifications, so their order and the flags are the contract.
TEST_P(MolInfoEventTest, NotifiesInOrderAndSetsFlags) {
  const TEventCase& c = GetParam();
  TTempFolder folder;
  WriteBytes(folder.File("seq.fst"), ">name\r\n" + Bases(100) + "\r\n");
  WriteBytes(folder.File("seq.FST"), ">name\r\n" + Bases(100) + "\r\n");
  WriteBytes(folder.File("p.vdp"),
             "[PrimerPair]\r\nPrimer1Fixed=0\r\nPrimer1=\r\nPrimer1Pos=5\r\nPrimer1Length=20\r\n"
             "Primer2Fixed=0\r\nPrimer2=\r\nPrimer2Pos=70\r\nPrimer2Length=20\r\n"
             "[Sequence]\r\nLine0=" +
                 Bases(50) + "\r\nLine1=" + Bases(50) + "\r\n");
  TPrimerMolInfo doc;
  doc.SetSequence(Bases(300));
  doc.SetModified(true);
  doc.SetHasFile(false);
  TEventLog log;
  log.Attach(doc);
  c.action(doc, folder);
  EXPECT_EQ(log.events, c.events);
  EXPECT_EQ(doc.Modified(), c.modified);
  EXPECT_EQ(doc.HasFile(), c.hasFile);
}

const std::vector<std::string> kSeqEvents = {"PrimerChange", "Change", "SeqChange", "Change"};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, MolInfoEventTest,
    ::testing::Values(
        TEventCase{"SetSequence", [](auto& d, auto&) { d.SetSequence("ACGT"); }, kSeqEvents, true, false},
        TEventCase{"SetUpperCaseSeq", [](auto& d, auto&) { d.SetUpperCaseSeq(false); }, kSeqEvents, true,
                   false},
        TEventCase{"FormatNew", [](auto& d, auto&) { d.FormatNew(); }, {"SeqChange", "Change"}, true, false},
        TEventCase{"SetMolName", [](auto& d, auto&) { d.SetMolName("x"); }, {"Change"}, true, false},
        TEventCase{"SetUpperPrimer",
                   [](auto& d, auto&) { d.SetUpperPrimer(false, 5, 20, ""); },
                   {"PrimerChange", "Change"},
                   true,
                   false},
        TEventCase{"ClearLowerPrimer",
                   [](auto& d, auto&) { d.ClearLowerPrimer(true); },
                   {"PrimerChange", "Change"},
                   true,
                   false},
        TEventCase{"SetAnalysisParams",
                   [](auto& d, auto&) {
                     d.SetAnalysisParams(100, 60, 5, 0, TTmMethod::SaltAdjusted, TGraphMethod::FreeEnergy);
                   },
                   {},
                   true,
                   false},
        TEventCase{"OpenFasta", [](auto& d, auto& f) { d.OpenFromFile(f.File("seq.fst")); },
                   Join(kSeqEvents, {"Change", "Change"}), false, true},
        TEventCase{
            "OpenMissingFile", [](auto& d, auto& f) { d.OpenFromFile(f.File("none.fst")); }, {}, true, false},
        TEventCase{"OpenUpperCaseExtension", [](auto& d, auto& f) { d.OpenFromFile(f.File("seq.FST")); },
                   Join({"Error: Sequence file was not recognized!"}, kSeqEvents), false, true},
        TEventCase{
            "SaveFasta", [](auto& d, auto& f) { d.SaveToFile(f.File("out.fst")); }, {"Change"}, false, true},
        TEventCase{"SaveProject",
                   [](auto& d, auto& f) { d.SaveToFile(f.File("out.vdp")); },
                   {"Change"},
                   false,
                   true},
        TEventCase{"OpenProject", [](auto& d, auto& f) { d.OpenFromFile(f.File("p.vdp")); },
                   Join(kSeqEvents, {"Change", "Change", "PrimerChange", "Change", "PrimerChange", "Change"}),
                   false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The base class reports a missing file twice and empties itself, yet takes HasFile.
TEST(MolInfoTest, BaseClassReportsMissingFile) {
  TMolInfo doc;
  std::vector<std::string> messages;
  doc.OnError = [&](TMolInfo&, const std::string& m) { messages.push_back(m); };
  doc.SetSequence("ACGTACGT");
  doc.SetFileName("/old/name.fst");
  doc.OpenFromFile("/nonexistent/file.fst");
  EXPECT_EQ(messages, (std::vector<std::string>{"File do not exists or could not be loaded!",
                                                "Sequence file was not recognized!"}));
  EXPECT_EQ(doc.Sequence(), "");
  EXPECT_EQ(doc.SeqLength(), 0);
  EXPECT_EQ(doc.FileName(), "");
  EXPECT_EQ(doc.MolName(), "");
  EXPECT_TRUE(doc.HasFile());
  EXPECT_FALSE(doc.Modified());
}

TEST(MolInfoTest, FileExtensionIsTheLastDotOfTheFileName) {
  EXPECT_EQ(FileExtension("/a/b/seq.FST"), ".FST");
  EXPECT_EQ(FileExtension("/a/b.d/seq"), "");
  EXPECT_EQ(FileExtension("seq.tar.gb"), ".gb");
  EXPECT_EQ(FileExtension("/a/.fst"), ".fst");
}

}  // namespace
}  // namespace vardelo
