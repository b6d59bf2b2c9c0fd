/*
 * Reads and writes the tiling options of an ini file, describes the relaxation keys for the
 * settings reference, and checks tiling settings and the amplicon-range text. ReadTileChoices
 * reads the amplicon bounds, overlap and pool count, then lets ReadTileSettings add the relaxation
 * bounds and pool veto. WriteTileChoices writes back only the first group and the genome and
 * background paths. UpperZoneWidth feeds the length check in TileSettingsProblem.
 */
#include "tile/tilesettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "settings/inifile.h"
#include "settings/searchparametertable.h"
#include "settings/searchsnapshot.h"

namespace vardelo {

std::vector<settings::TSettingReference> TileSettingsReference() {
  using settings::ReferenceRow;
  return {
      ReferenceRow(kRelaxTm,
                   "Most \xB0"
                   "C a tiling window without pairs may move a Tm bound or the allowed Tm "
                   "difference."),
      ReferenceRow(kRelaxGC,
                   "Most percentage points it may move a G+C or 3'-tail G+C bound or the allowed "
                   "G+C difference."),
      ReferenceRow(kRelaxDeltaG, "Most kcal/mol it may move the self-annealing limits (primer and 3' tail)."),
      ReferenceRow(kRelaxLength, "Most bases it may shorten the shortest primer."),
      ReferenceRow(kRelaxRepeat,
                   "Most bases it may lengthen the longest accepted mono- or dinucleotide repeat."),
  };
}

TRelaxBounds ReadRelaxBounds(const IniFile& config) {
  TRelaxBounds bounds;
  // Negative bounds read as 0, which allows no relaxation of that kind.
  bounds.Tm = std::max(0.0, settings::Read(config, kRelaxTm));
  bounds.GC = std::max(0.0, settings::Read(config, kRelaxGC));
  bounds.DeltaG = std::max(0.0, settings::Read(config, kRelaxDeltaG));
  bounds.Length = std::max(0.0, settings::Read(config, kRelaxLength));
  bounds.Repeat = std::max(0.0, settings::Read(config, kRelaxRepeat));
  return bounds;
}

void ReadTileSettings(const IniFile& config, TTileSettings& settings) {
  settings.Bounds = ReadRelaxBounds(config);
  // The pool veto is kept at 0 or below, so a positive setting reads as 0.
  settings.PoolVetoDG = static_cast<float>(std::min(0.0, settings::Read(config, kPoolVetoDG)));
}

TTileChoices ReadTileChoices(const IniFile& config) {
  TTileChoices choices;
  choices.Settings.AmpliconMin = settings::Read(config, kTileAmpliconMin);
  choices.Settings.AmpliconMax = settings::Read(config, kTileAmpliconMax);
  choices.Settings.Overlap = settings::Read(config, kTileOverlap);
  choices.Settings.Pools = settings::Read(config, kTilePools);
  ReadTileSettings(config, choices.Settings);
  choices.Genomes = settings::Read(config, kTileGenomes);
  choices.Background = settings::Read(config, kTileBackground);
  return choices;
}

void WriteTileChoices(IniFile& config, const TTileChoices& choices) {
  settings::Write(config, kTileAmpliconMin, choices.Settings.AmpliconMin);
  settings::Write(config, kTileAmpliconMax, choices.Settings.AmpliconMax);
  settings::Write(config, kTileOverlap, choices.Settings.Overlap);
  settings::Write(config, kTilePools, choices.Settings.Pools);
  settings::Write(config, kTileGenomes, choices.Genomes);
  settings::Write(config, kTileBackground, choices.Background);
}

bool WithinRelaxBounds(std::string_view key, double to, const TSearchSnapshot& base,
                       const TRelaxBounds& bounds) {
  // A key that matches no row gives false.
  for (const TRelaxableField& field : kRelaxableFields) {
    if (field.Key != key) continue;
    // from is the base snapshot's value of the field the key names; e.g. with a Tm bound of 2 and
    // a base of 50, any `to` from 48 to 52 passes.
    const double from = SnapshotFieldValue(base, ParamInfo(ParamAt(key)).Field);
    // A step of a float field may land a rounding error past the bound.
    return std::fabs(to - from) <= bounds.*field.Bound + 1e-6;
  }
  return false;
}

std::optional<std::pair<std::int32_t, std::int32_t>> ParseAmpliconRange(std::string_view text) {
  // The text is split at the first dash, so in "50--60" the second part "-60" parses and then
  // fails low <= high, and "-50-60" fails on an empty first part.
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto number = [](std::string_view part) -> std::optional<std::int32_t> {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Each part must be a whole decimal number with nothing left over; an empty part fails.
    if (error != std::errc() || end != part.data() + part.size() || part.empty()) return std::nullopt;
    return value;
  };
  const auto low = number(text.substr(0, dash));
  const auto high = number(text.substr(dash + 1));
  // E.g. "300-400" gives {300, 400}, while "30-400", "500-400" and "300-200000" give nullopt.
  if (!low || !high || *low < 40 || *low > *high || *high > 100000) return std::nullopt;
  return std::pair{*low, *high};
}

std::int32_t UpperZoneWidth(const TTileSettings& settings, std::int32_t longestPrimer) {
  // E.g. an AmpliconMin of 400 and a 30-base longest primer give max(100, 40) = 100.
  return std::max(settings.AmpliconMin / 4, longestPrimer + 10);
}

std::optional<std::string> TileSettingsProblem(const TTileSettings& settings, std::int32_t longestPrimer) {
  if (settings.Pools < 1 || settings.Pools > 99) return "--pools: expected 1 to 99";
  if (settings.Overlap < 0) return "--overlap: expected 0 or more bases";
  // The next amplicon must reach past this one's end from the farthest place its upper primer may start.
  const std::int64_t reach = std::int64_t{settings.Overlap} + UpperZoneWidth(settings, longestPrimer) +
                             2 * std::int64_t{longestPrimer};
  // E.g. overlap 50, zone 100 and 30-base primers give a reach of 210, so AmpliconMin must be 211
  // or more; AmpliconMax is not checked here.
  if (settings.AmpliconMin <= reach) {
    return "--amplicon " + std::to_string(settings.AmpliconMin) + "-" + std::to_string(settings.AmpliconMax) +
           ": the shortest amplicon must be longer than " + std::to_string(reach) +
           " bases (overlap, primer zone and two primers)";
  }
  // nullopt means the settings pass.
  return std::nullopt;
}

}  // namespace vardelo
