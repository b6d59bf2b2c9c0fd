#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settingsreference.h"

namespace vardelo {

class IniFile;

// The search's "Check specificity against" option: the genome FASTA the pairs are checked against
// and when a site binds there, kept in a section of its own of Config.ini and of project files.
struct TSpecificitySettings {
  bool Checked = false;                     // CBSpecificityChecked
  std::string Genome;                       // SpecificityGenome: path of a FASTA file, plain or gzip
  std::int32_t SeedLength = 12;             // SpecificitySeedLength, bases at the 3' end
  std::int32_t SeedMismatches = 1;          // SpecificitySeedMismatches
  std::int32_t MaxMismatches = 4;           // SpecificityMismatches, over the whole primer
  double MinSiteTm = 30;                    // SpecificityMinSiteTm, °C
  std::int32_t MaxProduct = 4000;           // SpecificityMaxProduct, bp
  std::int32_t MaxSitesPerPrimer = 100000;  // SpecificityMaxSites, a primer's sites in the genome

  bool operator==(const TSpecificitySettings&) const = default;
};

// The section's keys over `settings`; missing or unreadable keys keep what `settings` holds.
void ReadSpecificity(const IniFile& file, TSpecificitySettings& settings, char decimalSeparator = '.');
// Writes the section when the option is on or the file has the section already, so that a file that
// never used it is written as before. The caller holds the update.
void WriteSpecificity(IniFile& file, const TSpecificitySettings& settings, char decimalSeparator = '.');
// One key of the section set from `text` (--set KEY=VALUE). Nothing when `key` is not one of them;
// otherwise whether the value was taken.
std::optional<bool> SetSpecificityKey(TSpecificitySettings& settings, std::string_view key,
                                      std::string_view text);

// The section's keys with their defaults and meanings, for the manual.
std::vector<settings::TSettingReference> SpecificityReference();

}  // namespace vardelo
