#pragma once

#include <cstdint>

#include "search/searchinput.h"
#include "settings/settingskeys.h"
#include "settings/specificitysettings.h"

namespace vardelo {

class IniFile;
class TPrimerMolInfo;
class TSearchParameters;

// The two count limits of section "DIDUrized" of Config.ini (1000 and 2000 when missing); a limit
// below 1 is taken as 1.
struct TSearchCountLimits {
  std::int32_t PrimerCountLimit = settings::kPrimerCountLimit.Default;
  std::int32_t PrimerPairCountLimit = settings::kPrimerPairCountLimit.Default;
};
TSearchCountLimits ReadCountLimits(const IniFile& config);
// The threads a search may use, [Search] Threads: 0 (one per core) when missing or below 1.
std::int32_t ReadSearchThreads(const IniFile& config);

// The binding rules of the specificity option's settings; the others stay at their defaults.
TBindingRules SpecificityRules(const TSpecificitySettings& settings);

// The snapshot a search takes when it starts: the panel's parameters (whole numbers truncated towards
// zero, limits as single floats), the document's strands, file name, Tm method, concentrations,
// temperature and fixed primer (the lower one when both are flagged), the count limits, and the
// specificity genome with its rules (no genome when the option is off).
TSearchInput ReadParameters(const TSearchParameters& params, const TPrimerMolInfo& document,
                            const TSearchCountLimits& limits);
// The same, moving the strands out of `document` (TMolInfo::TakeStrands) instead of copying them.
TSearchInput TakeParameters(const TSearchParameters& params, TPrimerMolInfo& document,
                            const TSearchCountLimits& limits);

}  // namespace vardelo
