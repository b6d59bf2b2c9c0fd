#include "settings/settingsreference.h"

#include <cstdio>

#include "settings/settingskeys.h"
#include "settings/specificitysettings.h"

namespace vardelo::settings {

namespace {

template <typename TKey>
TSettingReference Row(const TKey& key, std::string_view meaning) {
  return ReferenceRow(key, meaning);
}
TSettingReference Row(const TColorKey& key, std::string_view meaning) {
  return {key.Section, key.Key, ColorToString(key.Default), meaning};
}

}  // namespace

std::string ReferenceText(std::int32_t value) { return std::to_string(value); }
std::string ReferenceText(bool value) { return value ? "1" : "0"; }
std::string ReferenceText(std::string_view value) { return std::string(value); }
std::string ReferenceText(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

std::vector<TSettingReference> SettingsReference() {
  std::vector<TSettingReference> rows{
      Row(kAppversion, "Version shown in the About box."),
      Row(kAppName, "Program name shown in the title bar; empty: Vardelo."),
      Row(kShowSplashScreen, "1 shows the splash window for 3.5 s at start."),
      Row(kShowMouseLine, "1 draws a vertical line under the mouse on the graph."),
      Row(kTessaron, "Full path of the external oligo analysis program that Export hands a primer to."),
      Row(kWorkingDir, "Folder every open and save dialog starts in; each accepted dialog sets it."),
      Row(kMainFormLeft, "Main window placement in pixels, written at exit."),
      Row(kMainFormTop, "Main window placement in pixels, written at exit."),
      Row(kMainFormWidth, "Main window placement in pixels, written at exit."),
      Row(kMainFormHeight, "Main window placement in pixels, written at exit."),
      Row(kUpperLength, "Length (nt) of an upper primer placed with the mouse."),
      Row(kLowerLength, "Length (nt) of a lower primer placed with the mouse."),
      Row(kDocumentBasesFromEnd,
          "Bases of the 3' tail for the tail G+C and tail free energy (the Options dialog shows 7 when the "
          "key "
          "is missing)."),
      Row(kTmMethod, "0 basic, 1 salt-adjusted, 2 nearest-neighbour, 3 SantaLucia."),
      Row(kGraphMethod, "What the graph draws: 0 free energy, 1 melting temperature."),
      Row(kDocumentNaConc, "Na+ concentration, mM (the Options dialog shows 900 when the key is missing)."),
      Row(kDNAConc, "Primer concentration, nM."),
      Row(kMgConc, "Mg2+ concentration, mM; SantaLucia method only."),
      Row(kDNTPConc, "dNTP concentration, mM; SantaLucia method only."),
      Row(kSaltModel, "Salt correction of the SantaLucia method: 0 SantaLucia 1998, 1 Owczarzy 2008."),
      Row(kPH, "pH written with the conditions; not used by the arithmetic."),
      Row(kDGLimit, "Dimers and loops less stable than -dGLimit kcal/mol are not reported."),
      Row(kUpperColor, "Colour of the upper primer (a cl name or $00BBGGRR)."),
      Row(kLowerColor, "Colour of the lower primer."),
      Row(kPCRColor, "Colour of the PCR product."),
      Row(kPrimerCountLimit, "Most candidates a search keeps per primer."),
      Row(kPrimerPairCountLimit, "Most pairs a search keeps."),
      Row(kRetrieveService,
          "current: GenBankURL and EMBLURL; classic: the older query paths at GenBankHost and EMBLHost."),
      Row(kRetrieveGenBankURL, "GenBank fetch service (Service=current)."),
      Row(kRetrieveEMBLURL, "EMBL/ENA fetch service (Service=current)."),
      Row(kRetrieveGenBankHost, "GenBank host (Service=classic)."),
      Row(kRetrieveEMBLHost, "EMBL host (Service=classic)."),
      Row(kRetrieveConnectTimeout, "Seconds to connect before a retrieval gives up."),
      Row(kRetrieveStallTimeout, "Seconds without a received byte before a retrieval gives up."),
      Row(kRetrieveTimeLimit, "Seconds a whole retrieval may take."),
      Row(kSearchThreads, "Threads a primer search uses; 0 or less: one per core."),
      Row(kDimerTemperature,
          "Temperature (\xB0"
          "C) of a primer set's cross-dimer matrix."),
      Row(kExtensibleDG, "kcal/mol at or below which a duplex with a paired 3' end is a pooling conflict."),
      Row(kAnyDG, "kcal/mol at or below which any duplex is a pooling conflict."),
      Row(kSpecificityFormGenome,
          "Genome FASTA (plain or .gz) the Check specificity window last checked a pair against."),
  };
  for (TSettingReference& row : SpecificityReference()) rows.push_back(std::move(row));
  return rows;
}

}  // namespace vardelo::settings
