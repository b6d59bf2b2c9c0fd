#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settingskeys.h"
#include "settings/settingsreference.h"

namespace vardelo {

class IniFile;
struct TSearchSnapshot;

inline constexpr std::string_view kSectionTile = "Tile";

// How far the walk may relax a window's filters from the parameters as given, per kind of bound
// (°C, percent, kcal/mol, bases); [Tile] in the configuration.
struct TRelaxBounds {
  double Tm = 2;
  double GC = 5;
  double DeltaG = 1;
  double Length = 2;
  double Repeat = 1;
};

// A search field the walk may relax, and which bound limits it. Options are never switched off: a
// relaxation moves a value, the criterion stays.
struct TRelaxableField {
  std::string_view Key;
  double TRelaxBounds::*Bound;
};
inline constexpr std::array<TRelaxableField, 12> kRelaxableFields{{
    {"PrimerLowestTm", &TRelaxBounds::Tm},
    {"PrimerHighestTm", &TRelaxBounds::Tm},
    {"PCRPrimersTmDifference", &TRelaxBounds::Tm},
    {"PrimerLowestGC", &TRelaxBounds::GC},
    {"PrimerHighestGC", &TRelaxBounds::GC},
    {"PrimerLowestTailGC", &TRelaxBounds::GC},
    {"PrimerHigestTailGC", &TRelaxBounds::GC},
    {"PCRPrimersGCDifference", &TRelaxBounds::GC},
    {"PrimerLowestAnnealingdG", &TRelaxBounds::DeltaG},
    {"PrimerLowestAnnealingTaildG", &TRelaxBounds::DeltaG},
    {"PrimerLowestLength", &TRelaxBounds::Length},
    {"MonoDiNuclRepeatLength", &TRelaxBounds::Repeat},
}};

// The configuration keys of the bounds, in [Tile].
inline constexpr settings::TFloatKey kRelaxTm{kSectionTile, "RelaxTm", 2};
inline constexpr settings::TFloatKey kRelaxGC{kSectionTile, "RelaxGC", 5};
inline constexpr settings::TFloatKey kRelaxDeltaG{kSectionTile, "RelaxdG", 1};
inline constexpr settings::TFloatKey kRelaxLength{kSectionTile, "RelaxLength", 2};
inline constexpr settings::TFloatKey kRelaxRepeat{kSectionTile, "RelaxRepeat", 1};
// kcal/mol: a pair whose primers make a dimer this stable with its pool is never chosen while another
// pair of the window avoids it.
inline constexpr settings::TFloatKey kPoolVetoDG{kSectionTile, "PoolVetodG", -8};

TRelaxBounds ReadRelaxBounds(const IniFile& config);
// The [Tile] keys with their defaults and meanings, for the manual.
std::vector<settings::TSettingReference> TileSettingsReference();

// True when `key` may move from `base`'s value to `to` within `bounds`.
bool WithinRelaxBounds(std::string_view key, double to, const TSearchSnapshot& base,
                       const TRelaxBounds& bounds);

// What the program's tile dialog remembers between runs; their defaults are the command line's.
inline constexpr settings::TIntegerKey kTileAmpliconMin{kSectionTile, "AmpliconMin", 350};
inline constexpr settings::TIntegerKey kTileAmpliconMax{kSectionTile, "AmpliconMax", 450};
inline constexpr settings::TIntegerKey kTileOverlap{kSectionTile, "Overlap", 50};
inline constexpr settings::TIntegerKey kTilePools{kSectionTile, "Pools", 2};
inline constexpr settings::TStringKey kTileGenomes{kSectionTile, "Genomes", ""};
inline constexpr settings::TStringKey kTileBackground{kSectionTile, "Background", ""};

// What a tiling run asks for.
struct TTileSettings {
  std::int32_t AmpliconMin = kTileAmpliconMin.Default;  // bp, primers included
  std::int32_t AmpliconMax = kTileAmpliconMax.Default;
  std::int32_t Overlap = kTileOverlap.Default;  // bases two neighbouring inserts share at least
  int Pools = kTilePools.Default;
  TRelaxBounds Bounds;
  int MaxRelaxSteps = 12;  // changes tried in one window before it is a gap
  float PoolVetoDG = -8;   // kcal/mol, see kPoolVetoDG
};

// The bounds and the pool veto of [Tile]; a veto above 0 is taken as 0.
void ReadTileSettings(const IniFile& config, TTileSettings& settings);

// A run as the program's dialog asks for it: the settings and the optional files (paths as bytes,
// empty for none).
struct TTileChoices {
  TTileSettings Settings;
  std::string Genomes;
  std::string Background;
};

// The dialog's keys, the relaxation bounds and the pool veto from `config`; missing keys take their defaults.
TTileChoices ReadTileChoices(const IniFile& config);
// The dialog's keys (not the bounds, which only the file sets). The caller holds the update.
void WriteTileChoices(IniFile& config, const TTileChoices& choices);

// "MIN-MAX" as the amplicon's length range; nothing when it is not two whole numbers with
// 40 <= MIN <= MAX <= 100000.
std::optional<std::pair<std::int32_t, std::int32_t>> ParseAmpliconRange(std::string_view text);

// Why `settings` cannot tile with primers of at most `longestPrimer` bases, or nothing.
std::optional<std::string> TileSettingsProblem(const TTileSettings& settings, std::int32_t longestPrimer);

// Bases of the upper primer's zone at the end of the previous amplicon.
std::int32_t UpperZoneWidth(const TTileSettings& settings, std::int32_t longestPrimer);

}  // namespace vardelo
