// A document's search set-up: the parameter order of each moment, and a project saved with its
// parameters in one write.
#include "search/searchsetup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "../common/filefaults.h"
#include "../document/testfiles.h"
#include "core/thermodynamics.h"
#include "core/tmsantalucia.h"
#include "document/primermolinfo.h"
#include "fileio/fileerror.h"
#include "search/readparameters.h"
#include "settings/inifile.h"
#include "settings/searchparameters.h"

namespace vardelo {
namespace {

using testing::ReadBytes;
using testing::TTempFolder;
using testing::WriteBytes;

const std::string kExample = VARDELO_SOURCE_DIR "/data/examples/AF074388.fst";

void OpenExample(TPrimerMolInfo& doc) {
  doc.OpenFromFile(kExample);
  doc.SetUpperPrimer(true, 30, 20, "");
  doc.SetLowerPrimer(false, 400, 22, "");
}

TSearchParameters SomeParameters() {
  TSearchParameters params;
  params.SetRangeBound(600);
  params.SetValue("PrimerLowestAnnealingdG", -6.3);
  params.SetValue("PCRStart", 12);
  params.SetChecked("CBUniqPrimer", true);
  return params;
}

// The layout of a project as the parameters, then the document, each written on its own, gave it:
// parameter sections where they stood (new ones appended), the document's two sections last.
TEST(SearchSetup, ProjectSaveKeepsTheLayoutOfParametersThenDocument) {
  const struct {
    const char* name;
    std::string old;  // empty: no file yet
    char separator;
  } cases[] = {
      {"NewFile", "", '.'},
      {"OldProject",
       "; kept\r\n[Sequence]\r\nLine0=ACGT\r\n[Uniqueness]\r\nCBUniqPrimer=0\r\n[Other]\r\nA=1\r\n"
       "[PrimerPair]\r\nPrimer1Fixed=0\r\n",
       '.'},
      {"CommaSeparator", "[DIDUrized]\r\nPCRStop=5\r\n", ','},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTempFolder folder;
    const std::string before = folder.File("before.vdp");
    const std::string after = folder.File("after.vdp");
    if (!c.old.empty()) {
      WriteBytes(before, c.old);
      WriteBytes(after, c.old);
    }
    const TSearchParameters params = SomeParameters();
    TPrimerMolInfo twoWrites;
    OpenExample(twoWrites);
    IniFile project(before);
    params.SaveParameters(project, c.separator);
    twoWrites.SaveToFile(before);

    TPrimerMolInfo doc;
    OpenExample(doc);
    SaveDocument(doc, params, after, c.separator);
    EXPECT_EQ(ReadBytes(after), ReadBytes(before));
    EXPECT_EQ(doc.FileName(), after);
    EXPECT_FALSE(doc.Modified());
  }
}

// The old project stays byte for byte whatever part of the new one does not fit, including a part
// that would hold the parameters but not the sequence.
TEST(SearchSetup, FailedProjectSaveLeavesTheOldFile) {
  TTempFolder folder;
  const std::string sized = folder.File("sized.vdp");
  TPrimerMolInfo probe;
  OpenExample(probe);
  SaveDocument(probe, SomeParameters(), sized);
  const auto newSize = static_cast<rlim_t>(std::filesystem::file_size(sized));
  std::filesystem::remove(sized);

  const std::string path = folder.File("old.vdp");
  const std::string old = "[PrimerPair]\r\nPrimer1Fixed=0\r\n[Sequence]\r\nLine0=ACGTACGTAC\r\n";
  for (const rlim_t limit : {rlim_t{1}, rlim_t{old.size() + 200}, newSize / 2, newSize - 1}) {
    SCOPED_TRACE(limit);
    WriteBytes(path, old);
    TPrimerMolInfo doc;
    OpenExample(doc);
    doc.SetFileName("/elsewhere/name.fst");
    doc.SetModified(true);
    try {
      const testing::TWriteLimit full(limit);
      SaveDocument(doc, SomeParameters(), path);
      ADD_FAILURE() << "no TFileError";
    } catch (const TFileError& error) {
      EXPECT_EQ(error.Path(), path);
    }
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
        << "temporary file left behind";
    EXPECT_EQ(doc.FileName(), "/elsewhere/name.fst");
    EXPECT_TRUE(doc.Modified());
  }
}

// Config.ini holds 52 °C and the region 10..400, the project 55 °C and 100..600, on 1000 bases.
TEST(SearchSetup, EachMomentTakesItsSourcesInItsOrder) {
  TTempFolder folder;
  const IniFile config(folder.File("Config.ini"));
  WriteBytes(config.Path(), "[DIDUrized]\r\nPrimerLowestTm=52\r\nPCRStart=10\r\nPCRStop=400\r\n");
  TPrimerMolInfo project;
  project.SetSequence(testing::Bases(1000));
  TSearchParameters saved;
  saved.SetValue("PrimerLowestTm", 55);
  saved.SetValue("PCRStop", 600);
  saved.SetValue("PCRStart", 100);
  SaveDocument(project, saved, folder.File("p.vdp"));
  TPrimerMolInfo sequence;
  sequence.SetSequence(testing::Bases(1000));
  sequence.SetFileName(folder.File("s.fst"));

  const struct {
    const char* moment;
    void (*run)(TSearchParameters&, const IniFile&, const TPrimerMolInfo&);
    const TPrimerMolInfo& document;
    double tm, start, stop;
  } cases[] = {
      {"NewSequence", [](auto& p, auto& c, auto& d) { LoadConfigParameters(p, c, d); }, project, 52, 10, 400},
      {"ProjectOpened",
       [](auto& p, auto& c, auto& d) {
         LoadConfigParameters(p, c, d);
         LoadProjectParameters(p, d);
       },
       project, 55, 100, 600},
      // The button keeps the project's values but not its regions.
      {"ResetProject", [](auto& p, auto& c, auto& d) { ResetParameters(p, c, d); }, project, 55, 1, 1000},
      {"ResetSequence", [](auto& p, auto& c, auto& d) { ResetParameters(p, c, d); }, sequence, 52, 10, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    TSearchParameters params;
    params.SetValue("PrimerLowestTm", 60);
    c.run(params, config, c.document);
    EXPECT_EQ(params.Value("PrimerLowestTm"), c.tm);
    EXPECT_EQ(params.Value("PCRStart"), c.start);
    EXPECT_EQ(params.Value("PCRStop"), c.stop);
    EXPECT_EQ(params.RangeBound(), 1000);
  }
}

// The SantaLucia method's keys reach the document and the search; a file without them reads as the
// defaults, which leave the other methods as they were.
TEST(SearchSetup, SaltConditionsFromTheSettings) {
  TTempFolder folder;
  const std::string withKeys = folder.File("with.ini");
  const std::string without = folder.File("without.ini");
  WriteBytes(withKeys, "[Analyse]\r\nTmMethod=3\r\nNaConc=40\r\nMgConc=3,5\r\ndNTPConc=1\r\nSaltModel=1\r\n");
  WriteBytes(without, "[Analyse]\r\nTmMethod=2\r\n");
  TPrimerMolInfo doc;
  doc.SetSequence("GATCCAATGCTAGCATTGCGTTAGCATGCAAGTCCATGAGTCAGGATCCAATGGCTTAAGC");
  ApplyAnalysisSettings(IniFile(withKeys), doc, ',');
  EXPECT_EQ(doc.TmMethod(), TTmMethod::SantaLucia);
  EXPECT_EQ(doc.MgConc(), 3.5);
  EXPECT_EQ(doc.DNTPConc(), 1);
  EXPECT_EQ(doc.SaltModel(), TSaltModel::Owczarzy2008);
  const TTmConditions conditions{40, 250, 3.5, 1, TSaltModel::Owczarzy2008};
  EXPECT_EQ(doc.PrimerTm("GATTACAGATTACAGGCCTA"), TmSantaLucia("GATTACAGATTACAGGCCTA", conditions));
  const TSearchInput input = ReadParameters(TSearchParameters(), doc, {10, 10});
  EXPECT_EQ(input.TmMethod, TTmMethod::SantaLucia);
  EXPECT_EQ(input.TmConditions().MgConc, 3.5);
  EXPECT_EQ(input.TmConditions().DNTPConc, 1);
  EXPECT_EQ(input.TmConditions().SaltModel, TSaltModel::Owczarzy2008);

  // The profile computed before the change must not survive it.
  const float before = doc.UpperProfileAt(30, TGraphMethod::MeltingTemp);
  ApplyAnalysisSettings(IniFile(without), doc);
  EXPECT_EQ(doc.MgConc(), 1.5);
  EXPECT_EQ(doc.DNTPConc(), 0.6);
  EXPECT_EQ(doc.SaltModel(), TSaltModel::SantaLucia1998);
  EXPECT_EQ(doc.PrimerTm("GATTACAGATTACAGGCCTA"), TmNN("GATTACAGATTACAGGCCTA", 50, 250));
  EXPECT_NE(doc.UpperProfileAt(30, TGraphMethod::MeltingTemp), before);
  doc.SetAnalysisParams(250, 40, 7, 0.5F, TTmMethod::SantaLucia, TGraphMethod::MeltingTemp);
  const float atDefaults = doc.UpperProfileAt(30, TGraphMethod::MeltingTemp);
  doc.SetSaltConditions(10, 0, TSaltModel::SantaLucia1998);
  EXPECT_GT(doc.UpperProfileAt(30, TGraphMethod::MeltingTemp), atDefaults);
}

}  // namespace
}  // namespace vardelo
