#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/colornames.h"
#include "settings/inifile.h"
#include "vardelo/version.h"

namespace vardelo::settings {

// Every key of Config.ini outside the search parameter panel (whose keys, defaults and bounds live in
// TSearchParameters), each with its reader's default. Where readers disagree on a default, each
// reader has its own constant named after it. Settings are not cached: read them when needed.

inline constexpr std::string_view kConfigFileName = "Config.ini";
inline constexpr std::string_view kDefaultsFileName = "Defaults.ini";
inline constexpr std::string_view kTempFolderName = "Temp";

inline constexpr std::string_view kSectionApplication = "Application";
inline constexpr std::string_view kSectionExternals = "Externals";
inline constexpr std::string_view kSectionPaths = "Paths";
inline constexpr std::string_view kSectionMainForm = "MainForm";
inline constexpr std::string_view kSectionAnalyse = "Analyse";
inline constexpr std::string_view kSectionVisualization = "Visualization";
inline constexpr std::string_view kSectionDIDUrized = "DIDUrized";
inline constexpr std::string_view kSectionRepeats = "Repeats";
inline constexpr std::string_view kSectionUniqueness = "Uniqueness";
inline constexpr std::string_view kSectionRetrieve = "Retrieve";
inline constexpr std::string_view kSectionSearch = "Search";
inline constexpr std::string_view kSectionMultiplex = "Multiplex";
inline constexpr std::string_view kSectionSpecificity = "Specificity";
inline constexpr std::string_view kSectionSpecificityForm = "SpecificityForm";

struct TStringKey {
  std::string_view Section, Key, Default;
};
struct TIntegerKey {
  std::string_view Section, Key;
  std::int32_t Default;
};
struct TBoolKey {
  std::string_view Section, Key;
  bool Default;
};
struct TFloatKey {
  std::string_view Section, Key;
  double Default;
};
struct TColorKey {
  std::string_view Section, Key;
  std::uint32_t Default;  // 0x00BBGGRR
};

inline constexpr TStringKey kAppversion{kSectionApplication, "Appversion", VARDELO_VERSION};
inline constexpr TStringKey kAppName{kSectionApplication, "AppName", ""};
inline constexpr TBoolKey kShowSplashScreen{kSectionApplication, "ShowSplashScreen", true};
inline constexpr TBoolKey kShowMouseLine{kSectionApplication, "ShowMouseLine", true};

// Full path of the Tessaron program; the options dialog writes it trimmed.
inline constexpr TStringKey kTessaron{kSectionExternals, "Tessaron", ""};
inline constexpr TStringKey kWorkingDir{kSectionPaths, "WorkingDir", ""};

inline constexpr TIntegerKey kMainFormLeft{kSectionMainForm, "Left", 50};
inline constexpr TIntegerKey kMainFormTop{kSectionMainForm, "Top", 50};
inline constexpr TIntegerKey kMainFormWidth{kSectionMainForm, "Width", 600};
inline constexpr TIntegerKey kMainFormHeight{kSectionMainForm, "Height", 650};

// Default primer lengths for placing primers (nt).
inline constexpr TIntegerKey kUpperLength{kSectionAnalyse, "UpperLength", 20};
inline constexpr TIntegerKey kLowerLength{kSectionAnalyse, "LowerLength", 20};
inline constexpr TIntegerKey kOptionsBasesFromEnd{kSectionAnalyse, "BasesFromEnd", 7};
inline constexpr TIntegerKey kDocumentBasesFromEnd{kSectionAnalyse, "BasesFromEnd", 5};
// 0 basic, 1 salt-adjusted, 2 nearest-neighbour, 3 SantaLucia.
inline constexpr TIntegerKey kTmMethod{kSectionAnalyse, "TmMethod", 2};
// 0 free energy, 1 melting temperature.
inline constexpr TIntegerKey kGraphMethod{kSectionAnalyse, "GraphMethod", 1};
// mM: the options dialog shows 900 where a document computes with 50 when the key is absent.
inline constexpr TIntegerKey kOptionsNaConc{kSectionAnalyse, "NaConc", 900};
inline constexpr TIntegerKey kDocumentNaConc{kSectionAnalyse, "NaConc", 50};
// nM.
inline constexpr TIntegerKey kDNAConc{kSectionAnalyse, "DNAConc", 250};
// mM of Mg2+ and of dNTP, and 0 SantaLucia 1998 or 1 Owczarzy 2008: read by the SantaLucia method only.
inline constexpr TFloatKey kMgConc{kSectionAnalyse, "MgConc", 1.5};
inline constexpr TFloatKey kDNTPConc{kSectionAnalyse, "dNTPConc", 0.6};
inline constexpr TIntegerKey kSaltModel{kSectionAnalyse, "SaltModel", 0};
inline constexpr TFloatKey kPH{kSectionAnalyse, "pH", 7};
// kcal/mol.
inline constexpr TFloatKey kDGLimit{kSectionAnalyse, "dGLimit", 2};

inline constexpr TColorKey kUpperColor{kSectionVisualization, "UpperColor", kColorRed};
inline constexpr TColorKey kLowerColor{kSectionVisualization, "LowerColor", kColorBlue};
inline constexpr TColorKey kPCRColor{kSectionVisualization, "PCRColor", kColorPurple};

inline constexpr TIntegerKey kPrimerCountLimit{kSectionDIDUrized, "PrimerCountLimit", 1000};
inline constexpr TIntegerKey kPrimerPairCountLimit{kSectionDIDUrized, "PrimerPairCountLimit", 2000};
// Threads a primer search may use; 0 (or below) means one per core.
inline constexpr TIntegerKey kSearchThreads{kSectionSearch, "Threads", 0};
// The cross-dimer matrix of a primer set: its temperature in °C and the free energies in kcal/mol at
// or below which a cell is a conflict (a duplex with a paired 3' end, and any duplex).
inline constexpr TFloatKey kDimerTemperature{kSectionMultiplex, "DimerTemperature", 37};
inline constexpr TFloatKey kExtensibleDG{kSectionMultiplex, "ExtensibleDG", -6};
inline constexpr TFloatKey kAnyDG{kSectionMultiplex, "AnyDG", -10};
// The genome FASTA the "Check specificity" window last checked a pair against; the search's own
// genome (SpecificityGenome) is offered while it is empty.
inline constexpr TStringKey kSpecificityFormGenome{kSectionSpecificityForm, "Genome", ""};

// The search parameters the options dialog reads and writes besides the count limits; defaults are the
// panel's (TSearchParameters::Info) except the three options-dialog constants below.
inline constexpr std::array<std::string_view, 28> kOptionsSearchKeys{
    "PrimerLowestTm",
    "PrimerHighestTm",
    "PrimerLowestLength",
    "PrimerHighestLength",
    "PrimerHighestGC",
    "PrimerLowestGC",
    "PrimerHigestTailGC",
    "PrimerLowestTailGC",
    "PrimerTailLength",
    "PrimerLowestAnnealingdG",
    "PrimerLowestAnnealingTaildG",
    "PrimerTaildGLength",
    "PCRPrimersTmDifference",
    "PCRPrimersGCDifference",
    "PCRPrimersLengthDifference",
    "PCRLowestLength",
    "PCRHighestLength",
    "PrimerShouldEndAT",
    "PrimerShouldEndGC",
    "CBMeltingTempChecked",
    "CBGCPercentChecked",
    "CB3tailGCChecked",
    "CBLowestAccepteddGChecked",
    "CBLowestAcceptedTaildGChecked",
    "CBLengthDifferenceChecked",
    "CBGCDifferenceChecked",
    "CBMinPCRLengthChecked",
    "CBMaxPCRLengthChecked",
};
inline constexpr TFloatKey kOptionsPrimerLowestAnnealingTaildG{kSectionDIDUrized,
                                                               "PrimerLowestAnnealingTaildG", -2.5};
inline constexpr TIntegerKey kOptionsPrimerTaildGLength{kSectionDIDUrized, "PrimerTaildGLength", 10};
inline constexpr TFloatKey kOptionsPCRPrimersGCDifference{kSectionDIDUrized, "PCRPrimersGCDifference", 5};

// Sequence retrieval: "current" asks today's services at the two URLs, "classic" the older query and
// fetch paths at the two hosts.
inline constexpr std::string_view kRetrieveServiceCurrent = "current";
inline constexpr std::string_view kRetrieveServiceClassic = "classic";
inline constexpr TStringKey kRetrieveService{kSectionRetrieve, "Service", kRetrieveServiceCurrent};
inline constexpr TStringKey kRetrieveGenBankURL{kSectionRetrieve, "GenBankURL",
                                                "https://eutils.ncbi.nlm.nih.gov/entrez/eutils/efetch.fcgi"};
inline constexpr TStringKey kRetrieveEMBLURL{kSectionRetrieve, "EMBLURL",
                                             "https://www.ebi.ac.uk/ena/browser/api"};
inline constexpr TStringKey kRetrieveGenBankHost{kSectionRetrieve, "GenBankHost", "www.ncbi.nlm.nih.gov"};
inline constexpr TStringKey kRetrieveEMBLHost{kSectionRetrieve, "EMBLHost", "www.ebi.ac.uk"};
// Seconds: to connect; without a received byte before the transfer ends; for the whole transfer.
inline constexpr TIntegerKey kRetrieveConnectTimeout{kSectionRetrieve, "ConnectTimeout", 30};
inline constexpr TIntegerKey kRetrieveStallTimeout{kSectionRetrieve, "StallTimeout", 60};
inline constexpr TIntegerKey kRetrieveTimeLimit{kSectionRetrieve, "TimeLimit", 600};

inline std::string Read(const IniFile& file, const TStringKey& key) {
  return file.ReadString(key.Section, key.Key, key.Default);
}
inline std::int32_t Read(const IniFile& file, const TIntegerKey& key) {
  return file.ReadInteger(key.Section, key.Key, key.Default);
}
inline bool Read(const IniFile& file, const TBoolKey& key) {
  return file.ReadBool(key.Section, key.Key, key.Default);
}
inline double Read(const IniFile& file, const TFloatKey& key, char decimalSeparator = '.') {
  return file.ReadFloat(key.Section, key.Key, key.Default, decimalSeparator);
}
inline std::uint32_t Read(const IniFile& file, const TColorKey& key) {
  return file.ReadColor(key.Section, key.Key, key.Default);
}

inline void Write(IniFile& file, const TStringKey& key, std::string_view value) {
  file.WriteString(key.Section, key.Key, value);
}
inline void Write(IniFile& file, const TIntegerKey& key, std::int32_t value) {
  file.WriteInteger(key.Section, key.Key, value);
}
inline void Write(IniFile& file, const TBoolKey& key, bool value) {
  file.WriteBool(key.Section, key.Key, value);
}
inline void Write(IniFile& file, const TFloatKey& key, double value, char decimalSeparator = '.') {
  file.WriteFloat(key.Section, key.Key, value, decimalSeparator);
}
inline void Write(IniFile& file, const TColorKey& key, std::uint32_t value) {
  file.WriteColor(key.Section, key.Key, value);
}

}  // namespace vardelo::settings
