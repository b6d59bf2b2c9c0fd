/*
 * Moves settings between the configuration file, a project file, the loaded document and the
 * search parameters. ApplyAnalysisSettings pushes the analysis and salt settings into the
 * document, reading floats with the user's decimal separator. The three loaders combine
 * configuration and project values and bound the search ranges by the sequence length, and the
 * order of their steps decides which values win. SaveDocument stores the search parameters only
 * when the file is a project file and the document has a sequence.
 */
#include "search/searchsetup.h"

#include "document/fileformats.h"
#include "document/molinfo.h"
#include "document/primermolinfo.h"
#include "settings/inifile.h"
#include "settings/searchparameters.h"
#include "settings/settingskeys.h"

namespace vardelo {

void ApplyAnalysisSettings(const IniFile& config, TPrimerMolInfo& document, char decimalSeparator) {
  // The setting is narrowed to float for SetAnalysisParams; the concentrations and enum numbers
  // are passed as read.
  const auto dGLimit = static_cast<float>(settings::Read(config, settings::kDGLimit, decimalSeparator));
  document.SetAnalysisParams(settings::Read(config, settings::kDNAConc),
                             settings::Read(config, settings::kDocumentNaConc),
                             settings::Read(config, settings::kDocumentBasesFromEnd), dGLimit,
                             TmMethodFromNumber(settings::Read(config, settings::kTmMethod)),
                             GraphMethodFromNumber(settings::Read(config, settings::kGraphMethod)));
  document.SetSaltConditions(settings::Read(config, settings::kMgConc, decimalSeparator),
                             settings::Read(config, settings::kDNTPConc, decimalSeparator),
                             SaltModelFromNumber(settings::Read(config, settings::kSaltModel)));
}

void LoadConfigParameters(TSearchParameters& params, const IniFile& config, const TPrimerMolInfo& document,
                          char decimalSeparator) {
  params.LoadParameters(config, settings::kSectionDIDUrized, decimalSeparator);
  // The bound is set after loading, so it comes from this document's length and not from the
  // configuration.
  params.SetRangeBound(document.SeqLength());
}

void LoadProjectParameters(TSearchParameters& params, const TPrimerMolInfo& project, char decimalSeparator) {
  params.SetRangeBound(project.SeqLength());
  // Bounding and resetting happen first, so any ranges stored in the project file are loaded over
  // the reset ones.
  params.ResetRanges();
  params.LoadParameters(IniFile(project.FileName()), settings::kSectionDIDUrized, decimalSeparator);
}

void ResetParameters(TSearchParameters& params, const IniFile& config, const TPrimerMolInfo& document,
                     char decimalSeparator) {
  params.LoadParameters(config, settings::kSectionDIDUrized, decimalSeparator);
  const bool project = IsProjectFile(document.FileName());
  // Project values are loaded over the configuration's, so the project's values win.
  if (project)
    params.LoadParameters(IniFile(document.FileName()), settings::kSectionDIDUrized, decimalSeparator);
  params.SetRangeBound(document.SeqLength());
  // Unlike LoadProjectParameters, ranges are reset after the project is loaded, so a project's
  // stored ranges do not survive here.
  if (project) params.ResetRanges();
}

bool SavesParameters(const TPrimerMolInfo& document, const std::string& path) {
  // A project path alone is not enough; an empty sequence saves as a plain file.
  return IsProjectFile(path) && !document.Sequence().empty();
}

void SaveDocument(TPrimerMolInfo& document, const TSearchParameters& params, const std::string& path,
                  char decimalSeparator) {
  // Any other file is saved without the parameters; returning the void call ends the function.
  if (!SavesParameters(document, path)) return document.SaveToFile(path);
  document.SaveProject(path, [&](IniFile& project) { params.SaveParameters(project, decimalSeparator); });
}

}  // namespace vardelo
