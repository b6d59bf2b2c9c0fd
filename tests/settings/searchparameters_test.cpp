/*
 * Tests TSearchParameters, a table of 41 named search settings. Values are clamped and rounded
 * when set, paired limits are kept in order, and checkboxes enable or disable their fields. Range
 * fields are bounded by RangeBound B, 1000 by default. Load and save go through IniFile into the
 * DIDUrized, Repeats and Uniqueness sections, plus a Specificity section once that option is used.
 * AllValues turns a whole parameter set into one map so that two states compare in a single check.
 */
#include "settings/searchparameters.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fileio/fileio.h"
#include "settings/inifile.h"
#include "testdir.h"

namespace vardelo {
namespace {

using Strings = std::vector<std::string>;

// The map is sorted by key, so the comparison does not depend on the order of Keys().
std::map<std::string, double> AllValues(const TSearchParameters& p) {
  std::map<std::string, double> values;
  for (const std::string& key : p.Keys()) values[key] = p.Value(key);
  return values;
}

// A key missing from either order is silently never loaded or never saved.
TEST(SearchParametersTest, LoadAndSaveOrdersCoverEveryKeyOnce) {
  TSearchParameters p;
  Strings keys = p.Keys();
  // Sorting each order and comparing it with the sorted keys catches both an omitted key and a
  // duplicated one.
  ASSERT_EQ(keys.size(), 41u);
  std::sort(keys.begin(), keys.end());
  for (const auto* order : {&TSearchParameters::LoadOrder(), &TSearchParameters::SaveOrder()}) {
    Strings sorted(order->begin(), order->end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, keys);
  }
  // Key lookup ignores case. A name outside the table is unknown, and Value on such a name throws
  // out_of_range.
  EXPECT_TRUE(p.IsKnownKey("pcrstart"));
  EXPECT_FALSE(p.IsKnownKey("PrimerCountLimit"));
  EXPECT_THROW(p.Value("NoSuchKey"), std::out_of_range);
}

TEST(SearchParametersTest, NewSetHoldsDefaultsWithRangesFromBound1000) {
  TSearchParameters p;
  EXPECT_EQ(p.RangeBound(), 1000);
  // The range defaults match B split up and rounded to whole numbers: 1000/3 gives 333, 2000/3
  // gives 667, and B/2 = 500 is where the upper and lower regions meet.
  const std::map<std::string, double> expected{{"PrimerLowestLength", 18},
                                               {"PrimerHighestLength", 22},
                                               {"PrimerLowestTm", 50},
                                               {"PrimerHighestTm", 65},
                                               {"PrimerLowestAnnealingdG", -4.5},
                                               {"PCRPrimersTmDifference", 4},
                                               {"PCRLowestLength", 333},
                                               {"PCRHighestLength", 667},
                                               {"PCRStart", 1},
                                               {"PCRStop", 1000},
                                               {"PCRUpperStart", 1},
                                               {"PCRUpperStop", 500},
                                               {"PCRLowerStart", 500},
                                               {"PCRLowerStop", 1000},
                                               {"UniqTailLength", 10},
                                               {"MonoDiNuclRepeatLength", 5},
                                               {"PrimerShouldEndGC", 1},
                                               {"PrimerShouldEndAT", 0},
                                               {"RBBothPrimersChecked", 1},
                                               {"CBUniqPrimer", 0},
                                               {"CBUniqTail", 1}};
  for (const auto& [key, value] : expected) EXPECT_DOUBLE_EQ(p.Value(key), value) << key;
}

TEST(SearchParametersTest, ValuesAreClampedAndRoundedToTheFieldsDecimals) {
  struct Case {
    const char* key;
    double set;
    double expected;
  };
  TSearchParameters p;
  // Each field has its own limits and decimals. PrimerTailLength is a whole number from 1 to 100,
  // so 7.6 becomes 8. The dG field keeps one decimal (-4.56 becomes -4.6) and stops at -100.
  // PCRLowerStop stops at B = 1000, and PrimerLowestTm keeps no decimals, so 50.4 becomes 50.
  for (const Case& c : {Case{"PrimerTailLength", 0, 1},
                        {"PrimerTailLength", 101, 100},
                        {"PrimerTailLength", 7.6, 8},
                        {"PrimerLowestAnnealingdG", -4.56, -4.6},
                        {"PrimerLowestAnnealingdG", -200, -100},
                        {"PCRPrimersTmDifference", -1, 0},
                        {"PCRPrimersGCDifference", 0, 1},
                        {"UniqTailLength", 2, 5},
                        {"MonoDiNuclRepeatLength", 3, 4},
                        {"PrimerLowestTm", 50.4, 50},
                        {"PCRLowerStop", 5000, 1000},
                        {"PCRUpperStart", -3, 1}}) {
    p.SetValue(c.key, c.set);
    EXPECT_DOUBLE_EQ(p.Value(c.key), c.expected) << c.key << " set to " << c.set;
  }
  // Text uses the field's decimals, so -100 with one decimal and a comma prints as "-100,0".
  EXPECT_EQ(p.Text("PrimerLowestAnnealingdG", ','), "-100,0");
  EXPECT_EQ(p.Text("PrimerLowestTm"), "50");
}

TEST(SearchParametersTest, TextIsReadAsTheFieldReadsIt) {
  struct Case {
    const char* key;
    const char* text;
    char separator;
    bool accepted;
    double expected;
  };
  // Partial entries such as "", "-", "E" or a lone separator are accepted and read as 0, then
  // clamped, so an empty PrimerTailLength becomes 1. Rejected numbers leave the field at its
  // lowest allowed value (-100, 5) rather than its default. Checkboxes take on/off/true/false in
  // any case but not "yes". An unknown key returns false and is never queried.
  for (const Case& c : {Case{"PrimerLowestAnnealingdG", "", '.', true, 0},
                        {"PrimerLowestAnnealingdG", "-", '.', true, 0},
                        {"PrimerLowestAnnealingdG", "E", '.', true, 0},
                        {"PrimerLowestAnnealingdG", ",", ',', true, 0},
                        {"PrimerLowestAnnealingdG", "-4,5", ',', true, -4.5},
                        {"PrimerLowestAnnealingdG", "-4.5", ',', false, -100},
                        {"PrimerLowestAnnealingdG", "abc", '.', false, -100},
                        {"PrimerTailLength", "", '.', true, 1},
                        {"UniqTailLength", "12x", '.', false, 5},
                        {"PCRStop", " 250 ", '.', true, 250},
                        {"CBUniqPrimer", "on", '.', true, 1},
                        {"CBUniqTail", "OFF", '.', true, 0},
                        {"CBMeltingTempChecked", "False", '.', true, 0},
                        {"CBGCPercentChecked", "yes", '.', false, 1},
                        {"NoSuchKey", "1", '.', false, 0}}) {
    TSearchParameters p;
    EXPECT_EQ(p.SetFromText(c.key, c.text, c.separator), c.accepted) << c.key << "=" << c.text;
    if (p.IsKnownKey(c.key)) {
      EXPECT_DOUBLE_EQ(p.Value(c.key), c.expected) << c.key << "=" << c.text;
    }
  }
}

// A pair left with low above high makes the search accept nothing and shows an impossible range.
TEST(SearchParametersTest, PairsStayInOrderWhicheverSideChanges) {
  // A low value set above its high raises the high to match, and a high set below its low lowers
  // the low. The loop checks both directions, 30 over 20 and then 90, for every pair.
  TSearchParameters p;
  p.SetValue("PrimerLowestTm", 70);
  EXPECT_DOUBLE_EQ(p.Value("PrimerHighestTm"), 70);
  p.SetValue("PrimerHighestTm", 45);
  EXPECT_DOUBLE_EQ(p.Value("PrimerLowestTm"), 45);

  for (const auto& [low, high] :
       std::vector<std::pair<const char*, const char*>>{{"PrimerLowestLength", "PrimerHighestLength"},
                                                        {"PrimerLowestGC", "PrimerHighestGC"},
                                                        {"PrimerLowestTailGC", "PrimerHigestTailGC"},
                                                        {"PCRStart", "PCRStop"},
                                                        {"PCRUpperStart", "PCRUpperStop"},
                                                        {"PCRLowerStart", "PCRLowerStop"}}) {
    p.SetValue(low, 30);
    p.SetValue(high, 20);
    EXPECT_DOUBLE_EQ(p.Value(low), 20) << low;
    p.SetValue(low, 90);
    EXPECT_DOUBLE_EQ(p.Value(high), 90) << high;
  }
}

TEST(SearchParametersTest, ProductLengthLeavesRoomForTwoLongestPrimers) {
  // PCRHighestLength is kept at least PCRLowestLength plus two PrimerHighestLength. With a minimum
  // of 500 that is 500 + 2 × 22 = 544, so 520 and 530 are both lifted to 544.
  TSearchParameters p;  // PrimerHighestLength 22, B 1000
  p.SetValue("PCRHighestLength", 520);
  p.SetValue("PCRLowestLength", 500);
  EXPECT_DOUBLE_EQ(p.Value("PCRHighestLength"), 544);
  p.SetValue("PCRHighestLength", 530);
  EXPECT_DOUBLE_EQ(p.Value("PCRHighestLength"), 544);
  // A minimum above the maximum is kept and the maximum follows it, as for the other pairs.
  p.SetValue("PCRLowestLength", 600);
  EXPECT_DOUBLE_EQ(p.Value("PCRLowestLength"), 600);
  EXPECT_DOUBLE_EQ(p.Value("PCRHighestLength"), 644);
  p.SetValue("PCRHighestLength", 100);
  // Setting a maximum of 100 pulls the minimum down to 100, then the maximum is pushed back up to
  // 100 + 44 = 144.
  EXPECT_DOUBLE_EQ(p.Value("PCRLowestLength"), 100);
  EXPECT_DOUBLE_EQ(p.Value("PCRHighestLength"), 144);
  p.SetValue("PCRLowestLength", 990);
  // 990 + 44 = 1034 is past B, so the maximum stops at 1000.
  EXPECT_DOUBLE_EQ(p.Value("PCRHighestLength"), 1000);  // clamped to B
}

TEST(SearchParametersTest, LastBaseAndRegionModeChoicesExcludeEachOther) {
  TSearchParameters p;
  // Checking PrimerShouldEndAT unchecks PrimerShouldEndGC, and the reverse holds too. Unchecking
  // one does not check the other, so both may be off.
  p.SetChecked("PrimerShouldEndAT", true);
  EXPECT_FALSE(p.Checked("PrimerShouldEndGC"));
  p.SetChecked("PrimerShouldEndAT", false);
  EXPECT_FALSE(p.Checked("PrimerShouldEndGC"));  // turning one off leaves the other
  p.SetChecked("PrimerShouldEndGC", true);
  EXPECT_FALSE(p.Checked("PrimerShouldEndAT"));

  // In the default mode, with both primers searched, only PCRStart and PCRStop are enabled.
  // Choosing RBUpLoPrimersChecked enables the four upper and lower fields instead and disables the
  // shared ones.
  EXPECT_TRUE(p.Enabled("PCRStart"));
  EXPECT_FALSE(p.Enabled("PCRUpperStart"));
  p.SetChecked("RBUpLoPrimersChecked", true);
  EXPECT_FALSE(p.Checked("RBBothPrimersChecked"));
  for (const char* key : {"PCRUpperStart", "PCRUpperStop", "PCRLowerStart", "PCRLowerStop"}) {
    EXPECT_TRUE(p.Enabled(key)) << key;
  }
  EXPECT_FALSE(p.Enabled("PCRStop"));
  p.SetChecked("RBUpLoPrimersChecked", false);  // never leaves both off
  EXPECT_TRUE(p.Checked("RBBothPrimersChecked"));
}

TEST(SearchParametersTest, EachOptionEnablesOnlyItsOwnRow) {
  const std::map<std::string, Strings> rows{
      {"CBMeltingTempChecked", {"PrimerLowestTm", "PrimerHighestTm"}},
      {"CBGCPercentChecked", {"PrimerLowestGC", "PrimerHighestGC"}},
      {"CB3tailGCChecked", {"PrimerLowestTailGC", "PrimerHigestTailGC", "PrimerTailLength"}},
      {"CBLowestAccepteddGChecked", {"PrimerLowestAnnealingdG"}},
      {"CBLowestAcceptedTaildGChecked", {"PrimerLowestAnnealingTaildG", "PrimerTaildGLength"}},
      {"CBLengthDifferenceChecked", {"PCRPrimersLengthDifference"}},
      {"CBGCDifferenceChecked", {"PCRPrimersGCDifference"}},
      {"CBMinPCRLengthChecked", {"PCRLowestLength"}},
      {"CBMaxPCRLengthChecked", {"PCRHighestLength"}},
      {"CBMonoDiNuclRepeats", {"MonoDiNuclRepeatLength"}},
      {"CBUniqPrimer", {}},
      {"CBUniqTail", {}}};
  for (const auto& [option, fields] : rows) {
    TSearchParameters p;
    // Only the fields listed for an option become disabled when it is turned off. The region
    // fields stay disabled because the default mode is searching both primers, and CBUniqPrimer
    // and CBUniqTail disable nothing.
    p.SetChecked(option, false);
    for (const std::string& key : p.Keys()) {
      const bool inRow = std::find(fields.begin(), fields.end(), key) != fields.end();
      const bool regionField = key.rfind("PCRUpper", 0) == 0 || key.rfind("PCRLower", 0) == 0;
      EXPECT_EQ(p.Enabled(key), !inRow && !regionField) << option << " off, " << key;
    }
  }
}

TEST(SearchParametersTest, RangeBoundLimitsAndResetsTheRangeFields) {
  TSearchParameters p;
  // A lower bound pulls every range value above 400 down to it: PCRStop 1000, PCRLowerStart 500,
  // PCRLowerStop 1000 and PCRHighestLength 667. PCRLowestLength at 333 is already inside and
  // stays.
  p.SetRangeBound(400);
  for (const char* key : {"PCRStop", "PCRLowerStart", "PCRLowerStop", "PCRHighestLength"}) {
    EXPECT_DOUBLE_EQ(p.Value(key), 400) << key;
  }
  EXPECT_DOUBLE_EQ(p.Value("PCRLowestLength"), 333);
  // A bound of 0 leaves RangeBound reporting 1000.
  p.SetRangeBound(0);
  EXPECT_EQ(p.RangeBound(), 1000);
  EXPECT_DOUBLE_EQ(p.Value("PCRStop"), 400);  // raising B moves nothing

  p.SetRangeBound(1001);
  // ResetRanges recomputes from B = 1001: 1001/3 rounds to 334, 2002/3 to 667 and 1001/2 = 500.5
  // to 501.
  p.ResetRanges();
  const std::map<std::string, double> expected{
      {"PCRLowestLength", 334}, {"PCRHighestLength", 667}, {"PCRStart", 1},        {"PCRStop", 1001},
      {"PCRUpperStart", 1},     {"PCRUpperStop", 501},     {"PCRLowerStart", 501}, {"PCRLowerStop", 1001}};
  for (const auto& [key, value] : expected) EXPECT_DOUBLE_EQ(p.Value(key), value) << key;

  // A selection starting at 100 and 51 bases long gives 100..151, with the upper and lower regions
  // meeting at 125.
  p.SetRegionsFromSelection(100, 51);
  const std::map<std::string, double> selected{{"PCRStart", 100},      {"PCRStop", 151},
                                               {"PCRUpperStart", 100}, {"PCRUpperStop", 125},
                                               {"PCRLowerStart", 125}, {"PCRLowerStop", 151}};
  for (const auto& [key, value] : selected) EXPECT_DOUBLE_EQ(p.Value(key), value) << key;
}

class SearchParametersFileTest : public test::TTempDirTest {
 protected:
  IniFile FileWith(const std::string& text) {
    const std::string path = PathOf("p.ini");
    WriteFileAtomically(path, text);
    return IniFile(path);
  }
};

TEST_F(SearchParametersFileTest, LoadingWithoutTheSectionChangesNothing) {
  TSearchParameters p;
  p.SetRangeBound(700);
  p.SetValue("PCRStart", 20);
  p.SetValue("PrimerLowestTm", 55);
  const auto before = AllValues(p);
  // Without a DIDUrized section nothing is loaded, not even the Repeats value that is present, and
  // a missing file behaves the same.
  p.LoadParameters(FileWith("[Repeats]\r\nMonoDiNuclRepeatLength=9\r\n"), "DIDUrized");
  EXPECT_EQ(AllValues(p), before);
  p.LoadParameters(IniFile(PathOf("absent.ini")), "DIDUrized");
  EXPECT_EQ(AllValues(p), before);
}

TEST_F(SearchParametersFileTest, MissingOrUnreadableKeysTakeTheirDefaults) {
  TSearchParameters p;
  p.SetValue("PrimerHighestTm", 80);
  // Once the section exists, every key it lacks or cannot read takes its default. This is why
  // PrimerHighestTm returns from 80 to 65. $64 reads as hex 100, and "yes" gives back CBUniqTail's
  // default of on.
  p.LoadParameters(
      FileWith("[DIDUrized]\r\nPrimerLowestTm=abc\r\nPCRLowestLength=$64\r\nCBUniqTail=yes\r\n"));
  EXPECT_DOUBLE_EQ(p.Value("PrimerLowestTm"), 50);
  EXPECT_DOUBLE_EQ(p.Value("PrimerHighestTm"), 65);
  EXPECT_DOUBLE_EQ(p.Value("PCRStart"), 1);
  EXPECT_DOUBLE_EQ(p.Value("PCRStop"), 1);
  EXPECT_DOUBLE_EQ(p.Value("PCRLowestLength"), 100);
  EXPECT_DOUBLE_EQ(p.Value("PCRHighestLength"), 1000);
  EXPECT_TRUE(p.Checked("CBUniqTail"));
}

// Parameters of a project are read from their own sections whatever section the caller names, and
// range values are limited by the bound that stood before the load.
TEST_F(SearchParametersFileTest, ReadsTableSectionsAndLimitsRangesByThePreviousBound) {
  TSearchParameters p;
  p.SetValue("PCRStop", 500);
  // The file asks for 900 and 800, but both end at 500, the PCRStop held before the load.
  p.LoadParameters(FileWith("[PrimerPair]\r\nPrimer1=\r\n[DIDUrized]\r\nPCRStop=900\r\nPCRLowerStop=800\r\n"
                            "[Repeats]\r\nMonoDiNuclRepeatLength=7\r\n"),
                   "PrimerPair");
  EXPECT_EQ(p.RangeBound(), 500);
  EXPECT_DOUBLE_EQ(p.Value("PCRStop"), 500);
  EXPECT_DOUBLE_EQ(p.Value("PCRLowerStop"), 500);
  EXPECT_DOUBLE_EQ(p.Value("MonoDiNuclRepeatLength"), 7);
}

TEST_F(SearchParametersFileTest, SavesEveryKeyInOrderAndLoadsItBack) {
  TSearchParameters saved;
  saved.SetRangeBound(3000);
  saved.ResetRanges();
  // Leaving the default B would clamp these range values on set, so B is first raised to 3000.
  saved.SetValue("PCRLowestLength", 2100);  // above 2/3 B, where the load's reset puts the maximum
  saved.SetValue("PCRHighestLength", 2900);
  saved.SetValue("PrimerLowestAnnealingdG", -6.3);
  saved.SetValue("PrimerHigestTailGC", 60);
  saved.SetValue("PrimerLowestTailGC", 58);
  saved.SetChecked("RBUpLoPrimersChecked", true);
  saved.SetChecked("PrimerShouldEndAT", true);
  saved.SetChecked("CBUniqPrimer", true);
  saved.SetValue("UniqTailLength", 12);

  IniFile file(PathOf("project.vdp"));
  file.WriteString("Sequence", "Line0", "ACGT");
  saved.SaveParameters(file, ',');

  // The parameter sections come after the existing Sequence section, and their keys together
  // follow SaveOrder exactly.
  EXPECT_EQ(file.ReadSections(), (Strings{"Sequence", "DIDUrized", "Repeats", "Uniqueness"}));
  const auto& order = TSearchParameters::SaveOrder();
  Strings written = file.ReadSection("DIDUrized");
  for (const char* section : {"Repeats", "Uniqueness"}) {
    for (const std::string& key : file.ReadSection(section)) written.push_back(key);
  }
  EXPECT_EQ(written, Strings(order.begin(), order.end()));
  EXPECT_EQ(file.ReadString("DIDUrized", "PrimerLowestAnnealingdG", ""), "-6,3");
  EXPECT_EQ(file.ReadString("DIDUrized", "PCRStop", ""), "3000");
  EXPECT_EQ(file.ReadString("DIDUrized", "RBUpLoPrimersChecked", ""), "1");

  TSearchParameters loaded;
  // The loader gets the same bound of 3000; otherwise the range values read back would be clamped
  // to 1000.
  loaded.SetRangeBound(3000);
  loaded.ResetRanges();
  loaded.LoadParameters(file, "DIDUrized", ',');
  EXPECT_EQ(AllValues(loaded), AllValues(saved));
}

TEST_F(SearchParametersFileTest, ShippedSettingsGiveAUsableSearchRegion) {
  for (const char* name : {"Config.ini", "Defaults.ini"}) {
    const IniFile file(std::string(VARDELO_SOURCE_DIR) + "/data/" + name);
    ASSERT_TRUE(file.SectionExists("DIDUrized")) << name;
    const std::string bytes = ReadFileBytes(file.Path());
    // Equal counts of CR and LF are what a file with CR LF line ends throughout has.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\r'));
    // Every parameter is present, so no reader falls back on a built-in default.
    for (const TParamInfo& info : TSearchParameters::Table()) {
      EXPECT_NE(file.ReadString(info.Section, info.Key, "?"), "?") << name << ": " << info.Key;
    }
    for (const int length : {120, 5000}) {
      TSearchParameters p;  // as a new document window: load, then bound by the sequence
      p.LoadParameters(file);
      p.SetRangeBound(length);
      EXPECT_DOUBLE_EQ(p.Value("PCRStart"), 1) << name;
      // The sequence length bounds PCRStop: 120 lowers it to 120, while 5000 leaves the shipped
      // 1000 since raising B moves nothing.
      EXPECT_DOUBLE_EQ(p.Value("PCRStop"), std::min(length, 1000)) << name;
      EXPECT_LE(p.Value("PCRLowestLength"), p.Value("PCRHighestLength")) << name;
      EXPECT_TRUE(p.Checked("RBBothPrimersChecked")) << name;
    }
  }
}

// The specificity option lives in a section of its own: written once used, read over what the
// parameters hold, and absent from files that never used it.
TEST_F(SearchParametersFileTest, SpecificitySectionIsWrittenOnceUsedAndReadBack) {
  TSearchParameters saved;
  TSpecificitySettings on;
  on.Checked = true;
  on.Genome = "/data/genome file.fa.gz";
  on.MaxMismatches = 3;
  on.MinSiteTm = 35.5;
  // Setting specificity also sets the CBSpecificityChecked value seen through Snapshot.
  saved.SetSpecificity(on);
  EXPECT_TRUE(saved.Snapshot().CBSpecificityChecked);

  IniFile file(PathOf("project.vdp"));
  saved.SaveParameters(file, ',');
  // Specificity is appended last, after the three sections every save writes, and its float uses
  // the comma separator.
  EXPECT_EQ(file.ReadSections(), (Strings{"DIDUrized", "Repeats", "Uniqueness", "Specificity"}));
  EXPECT_EQ(file.ReadString("Specificity", "SpecificityMinSiteTm", ""), "35,5");

  TSearchParameters loaded;
  loaded.LoadParameters(file, "DIDUrized", ',');
  EXPECT_EQ(loaded.Specificity(), on);

  // Switched off, the section stays and says so; a file without it leaves the option as it was.
  TSpecificitySettings off = on;
  off.Checked = false;
  saved.SetSpecificity(off);
  saved.SaveParameters(file, ',');
  // Switched off, the section is rewritten with the flag 0 rather than removed.
  EXPECT_EQ(file.ReadString("Specificity", "CBSpecificityChecked", ""), "0");
  IniFile old(PathOf("old.vdp"));
  TSearchParameters().SaveParameters(old);
  EXPECT_FALSE(old.SectionExists("Specificity"));
  loaded.LoadParameters(old);
  // A default set never used specificity, so its save writes no such section, and loading that
  // file keeps the settings loaded earlier.
  EXPECT_EQ(loaded.Specificity(), on);
}

}  // namespace
}  // namespace vardelo
