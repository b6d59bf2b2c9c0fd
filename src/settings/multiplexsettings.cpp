/*
 * Builds TMultiplexSettings from a profile file, each value read through settings::Read with its
 * key from settingskeys.h. The decimal separator is passed only to the fractional keys.
 */
#include "settings/multiplexsettings.h"

#include "settings/inifile.h"
#include "settings/settingskeys.h"

namespace vardelo {

TMultiplexSettings ReadMultiplexSettings(const IniFile& config, char decimalSeparator) {
  TMultiplexSettings settings;
  // The two concentration keys are narrowed to int, and SaltModelFromNumber turns the stored
  // number into a salt model.
  settings.conditions = {int(settings::Read(config, settings::kDocumentNaConc)),
                         int(settings::Read(config, settings::kDNAConc)),
                         settings::Read(config, settings::kMgConc, decimalSeparator),
                         settings::Read(config, settings::kDNTPConc, decimalSeparator),
                         SaltModelFromNumber(settings::Read(config, settings::kSaltModel))};
  settings.temperature = settings::Read(config, settings::kDimerTemperature, decimalSeparator);
  settings.extensibleDG = settings::Read(config, settings::kExtensibleDG, decimalSeparator);
  settings.anyDG = settings::Read(config, settings::kAnyDG, decimalSeparator);
  return settings;
}

}  // namespace vardelo
