/*
 * Checks the settings key constants against reads and against the shipped INI files. One test
 * reads from a file never written in a fresh folder, so each read returns its constant's default.
 * The others open Config.ini and Defaults.ini under VARDELO_SOURCE_DIR and check four things: the
 * listed keys are present, the main window's placement keys are absent, both files carry
 * VARDELO_VERSION, and every key they hold has a row in the settings reference or the search
 * parameter table.
 */
#include "settings/settingskeys.h"

#include <string>

#include <gtest/gtest.h>

#include "settings/searchparameters.h"
#include "settings/settingsreference.h"
#include "testdir.h"
#include "vardelo/version.h"

namespace vardelo {
namespace {

// Gives each test its own empty folder, so PathOf names a file that nothing has written yet.
class SettingsKeysTest : public test::TTempDirTest {};

// Readers of the same key keep their own defaults when the key is absent.
TEST_F(SettingsKeysTest, AbsentKeysGiveEachReadersDefault) {
  // Config.ini is never created in the folder, so every Read below falls back to the default held
  // by its key constant.
  const IniFile file(PathOf("Config.ini"));
  EXPECT_EQ(settings::Read(file, settings::kOptionsNaConc), 900);
  EXPECT_EQ(settings::Read(file, settings::kDocumentNaConc), 50);
  EXPECT_EQ(settings::Read(file, settings::kOptionsBasesFromEnd), 7);
  EXPECT_EQ(settings::Read(file, settings::kDocumentBasesFromEnd), 5);
  EXPECT_EQ(settings::Read(file, settings::kMainFormWidth), 600);
  EXPECT_EQ(settings::Read(file, settings::kMainFormHeight), 650);
  EXPECT_EQ(settings::Read(file, settings::kPCRColor), 0x800080u);
  // The version's default is the version being built, so a missing key reads as the current build.
  EXPECT_EQ(settings::Read(file, settings::kAppversion), VARDELO_VERSION);
  EXPECT_TRUE(settings::Read(file, settings::kShowSplashScreen));
}

// A misspelt key constant would read its default forever instead of the shipped value.
TEST_F(SettingsKeysTest, ShippedConfigHoldsEveryKey) {
  const IniFile config(std::string(VARDELO_SOURCE_DIR) + "/data/Config.ini");
  // A key counts as present when its read differs from the fallback "?", so a key stored with the
  // value "?" would count as absent.
  const auto has = [&](std::string_view section, std::string_view key) {
    return config.ReadString(section, key, "?") != "?";
  };
  using namespace settings;
  // Each entry pairs a constant's Section and Key, and the failure message names both so a
  // misspelt constant is found at once.
  for (const auto& [section, key] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
           {kAppversion.Section, kAppversion.Key},
           {kAppName.Section, kAppName.Key},
           {kShowSplashScreen.Section, kShowSplashScreen.Key},
           {kShowMouseLine.Section, kShowMouseLine.Key},
           {kTessaron.Section, kTessaron.Key},
           {kWorkingDir.Section, kWorkingDir.Key},
           {kUpperLength.Section, kUpperLength.Key},
           {kLowerLength.Section, kLowerLength.Key},
           {kDocumentBasesFromEnd.Section, kDocumentBasesFromEnd.Key},
           {kTmMethod.Section, kTmMethod.Key},
           {kGraphMethod.Section, kGraphMethod.Key},
           {kDocumentNaConc.Section, kDocumentNaConc.Key},
           {kDNAConc.Section, kDNAConc.Key},
           {kMgConc.Section, kMgConc.Key},
           {kDNTPConc.Section, kDNTPConc.Key},
           {kSaltModel.Section, kSaltModel.Key},
           {kPH.Section, kPH.Key},
           {kDGLimit.Section, kDGLimit.Key},
           {kUpperColor.Section, kUpperColor.Key},
           {kLowerColor.Section, kLowerColor.Key},
           {kPCRColor.Section, kPCRColor.Key},
           {kPrimerCountLimit.Section, kPrimerCountLimit.Key},
           {kPrimerPairCountLimit.Section, kPrimerPairCountLimit.Key},
           {kRetrieveService.Section, kRetrieveService.Key},
           {kRetrieveGenBankURL.Section, kRetrieveGenBankURL.Key},
           {kRetrieveEMBLURL.Section, kRetrieveEMBLURL.Key},
           {kRetrieveGenBankHost.Section, kRetrieveGenBankHost.Key},
           {kRetrieveEMBLHost.Section, kRetrieveEMBLHost.Key},
           {kRetrieveConnectTimeout.Section, kRetrieveConnectTimeout.Key},
           {kRetrieveStallTimeout.Section, kRetrieveStallTimeout.Key},
           {kRetrieveTimeLimit.Section, kRetrieveTimeLimit.Key}}) {
    EXPECT_TRUE(has(section, key)) << section << "/" << key;
  }
  for (const std::string_view key : kOptionsSearchKeys) {
    // Every search key in the Options list must belong to kSectionDIDUrized in the parameter table
    // and also be present under that section in the shipped file.
    EXPECT_TRUE(TSearchParameters::Info(key).Section == kSectionDIDUrized) << key;
    EXPECT_TRUE(has(kSectionDIDUrized, key)) << key;
  }
  // The main window's placement is written at its first close; without it the first start fits the screen.
  for (const auto& key : {kMainFormLeft, kMainFormTop, kMainFormWidth, kMainFormHeight}) {
    EXPECT_FALSE(has(key.Section, key.Key)) << key.Key;
  }
  // The section itself stays in the file even though its placement keys are left out.
  EXPECT_TRUE(config.SectionExists(kSectionMainForm));
}

// The shipped settings replace the built-in version: they must name the version being built.
TEST(ShippedSettings, CarryTheBuiltVersion) {
  // Both files are checked because either one, once loaded, replaces the built-in version; the
  // failure message names the file.
  for (const char* name : {"/data/Config.ini", "/data/Defaults.ini"}) {
    const IniFile file(std::string(VARDELO_SOURCE_DIR) + name);
    EXPECT_EQ(file.ReadString(settings::kAppversion.Section, settings::kAppversion.Key, ""), VARDELO_VERSION)
        << name;
  }
}

// The manual's settings reference is generated from these tables: a shipped key missing from both
// would be undocumented.
TEST(ShippedSettings, EveryKeyIsInTheManualsReference) {
  for (const char* file : {"/data/Config.ini", "/data/Defaults.ini"}) {
    const IniFile config(std::string(VARDELO_SOURCE_DIR) + file);
    // Matching is exact on both section and key, so a key documented under another section still
    // fails.
    const auto documented = [](std::string_view section, std::string_view key) {
      for (const auto& row : settings::SettingsReference())
        if (row.Section == section && row.Key == key) return true;
      for (const auto& row : paramtable::kSearchParameterTable)
        if (row.Section == section && row.Key == key) return true;
      return false;
    };
    // Walks every key of every section each file holds, so a key added to either file without a
    // table row fails here.
    for (const std::string& section : config.ReadSections())
      for (const std::string& key : config.ReadSection(section))
        EXPECT_TRUE(documented(section, key)) << file << " [" << section << "] " << key;
  }
}

}  // namespace
}  // namespace vardelo
