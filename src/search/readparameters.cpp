#include "search/readparameters.h"

#include <algorithm>

#include "document/primermolinfo.h"
#include "settings/inifile.h"
#include "settings/searchparameters.h"
#include "settings/settingskeys.h"

namespace vardelo {

TSearchCountLimits ReadCountLimits(const IniFile& config) {
  TSearchCountLimits limits;
  limits.PrimerCountLimit = std::max(settings::Read(config, settings::kPrimerCountLimit), 1);
  limits.PrimerPairCountLimit = std::max(settings::Read(config, settings::kPrimerPairCountLimit), 1);
  return limits;
}

std::int32_t ReadSearchThreads(const IniFile& config) {
  return std::max(settings::Read(config, settings::kSearchThreads), 0);
}

TBindingRules SpecificityRules(const TSpecificitySettings& settings) {
  TBindingRules rules;
  rules.SeedLength = settings.SeedLength;
  rules.SeedMismatches = settings.SeedMismatches;
  rules.MaxMismatches = settings.MaxMismatches;
  rules.MinSiteTm = settings.MinSiteTm;
  rules.MaxProduct = settings.MaxProduct;
  rules.MaxSitesPerPrimer = settings.MaxSitesPerPrimer;
  return rules;
}

namespace {

// Everything but the strands.
TSearchInput ParametersOf(const TSearchParameters& params, const TPrimerMolInfo& document,
                          const TSearchCountLimits& limits) {
  TSearchInput input;
  input.FileName = document.FileName();
  input.TmMethod = document.TmMethod();
  input.NaConc = document.NaConc();
  input.DNAConc = document.DNAConc();
  input.MgConc = document.MgConc();
  input.DNTPConc = document.DNTPConc();
  input.SaltModel = document.SaltModel();
  input.Temperature = document.Temperature();
  input.Params = params.Snapshot();
  if (document.LowerFixed()) {
    input.FixedKind = TFixedPrimerKind::Lower;
    input.Fixed.sequence = document.LowerPrimer();
    input.Fixed.reversed = document.LowerPrimer53();
    input.Fixed.position = document.LowerPos();
    input.Fixed.length = document.LowerLength();
  } else if (document.UpperFixed()) {
    input.FixedKind = TFixedPrimerKind::Upper;
    input.Fixed.sequence = document.UpperPrimer();
    input.Fixed.reversed = document.UpperPrimerRev();
    input.Fixed.position = document.UpperPos();
    input.Fixed.length = document.UpperLength();
  }
  input.Fixed.fixed = input.FixedKind != TFixedPrimerKind::None;
  input.PrimerCountLimit = std::max(limits.PrimerCountLimit, 1);
  input.PrimerPairCountLimit = std::max(limits.PrimerPairCountLimit, 1);
  if (params.Specificity().Checked) {
    input.SpecificityGenome = params.Specificity().Genome;
    input.SpecificityRules = SpecificityRules(params.Specificity());
  }
  return input;
}

}  // namespace

TSearchInput ReadParameters(const TSearchParameters& params, const TPrimerMolInfo& document,
                            const TSearchCountLimits& limits) {
  TSearchInput input = ParametersOf(params, document, limits);
  input.Sequence = document.Sequence();
  input.Complement = document.Complement();
  return input;
}

TSearchInput TakeParameters(const TSearchParameters& params, TPrimerMolInfo& document,
                            const TSearchCountLimits& limits) {
  TSearchInput input = ParametersOf(params, document, limits);
  document.TakeStrands(input.Sequence, input.Complement);
  return input;
}

}  // namespace vardelo
