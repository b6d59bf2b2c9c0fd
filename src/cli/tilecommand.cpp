#include <malloc.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <climits>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "batch/batchoutputs.h"
#include "batch/fastarecordstream.h"
#include "cli/commands.h"
#include "cli/documentinput.h"
#include "cli/interrupt.h"
#include "cli/output.h"
#include "cli/searchsettings.h"
#include "cli/tilejson.h"
#include "core/nucleotides.h"
#include "document/primermolinfo.h"
#include "fileio/fileio.h"
#include "panel/primertable.h"
#include "search/readparameters.h"
#include "search/searchsetup.h"
#include "settings/inifile.h"
#include "settings/searchparameters.h"
#include "settings/settingskeys.h"
#include "tile/tileoutputs.h"
#include "tile/tilerun.h"
#include "tile/variantgenomes.h"

namespace vardelo::cli {

namespace {

struct TTileOptions {
  std::string Reference;
  std::string Amplicon =
      std::to_string(kTileAmpliconMin.Default) + "-" + std::to_string(kTileAmpliconMax.Default);
  std::int32_t Overlap = kTileOverlap.Default;
  int Pools = kTilePools.Default;
  std::string Genomes;
  std::string Background;
  std::string Params;
  std::vector<std::string> Sets;
  bool Json = false;
  std::string Out;
};

// The reference's records, upper case; nothing after a message.
std::optional<std::vector<TTileRecord>> ReadReference(const std::string& path) {
  try {
    TFastaRecordStream stream(path);
    std::vector<TTileRecord> records;
    TFastaRecord record;
    bool anyBases = false;
    while (stream.Next(record)) {
      std::string complement;
      std::string bases;
      FilterSequence(record.Sequence, true, true, bases, complement);
      anyBases = anyBases || !bases.empty();
      records.push_back({std::move(record.Name), std::move(bases)});
    }
    if (records.empty()) {
      Fail(path, "no FASTA record");
      return std::nullopt;
    }
    if (!anyBases) {
      Fail(path, "no record holds bases");
      return std::nullopt;
    }
    return records;
  } catch (const TFileError& error) {
    Fail(error.Path(), error.Reason());
  }
  return std::nullopt;
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Bases walked so far on a terminal's stderr, a few times a second.
class TTileProgress final {
 public:
  void Show(std::int64_t done, std::int64_t total) {
    if (!m_terminal) return;
    const auto now = std::chrono::steady_clock::now();
    if (done < total && now - m_shown < std::chrono::milliseconds(250)) return;
    m_shown = now;
    std::cerr << "\rtile: " << done << "/" << total << " bases" << (done >= total ? "\n" : "") << std::flush;
  }

 private:
  bool m_terminal = isatty(STDERR_FILENO) != 0;
  std::chrono::steady_clock::time_point m_shown{};
};

void RunTile(const TTileOptions& o) {
  // Every window's search allocates and clears its k-mer tables anew: kept in the heap, freed tables
  // spare the page faults of fresh memory, which cost several times the search itself.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  const auto start = std::chrono::steady_clock::now();
  TTileInput input;
  const auto range = ParseAmpliconRange(o.Amplicon);
  if (!range)
    return UsageError("--amplicon " + o.Amplicon + ": expected MIN-MAX with 40 <= MIN <= MAX <= 100000");
  input.Settings.AmpliconMin = range->first;
  input.Settings.AmpliconMax = range->second;
  input.Settings.Overlap = o.Overlap;
  input.Settings.Pools = o.Pools;
  if (!CheckOutputPath(o.Out + ".tsv", "--out")) return;

  const std::optional<std::string> configPath = SearchConfigPath(o.Params);
  if (!configPath) return;
  const IniFile config(*configPath);
  TSearchParameters params;
  params.LoadParameters(config, settings::kSectionDIDUrized);
  params.SetRangeBound(INT32_MAX);
  TSearchCountLimits limits = ReadCountLimits(config);
  TPrimerMolInfo conditions;
  {
    IniFile analysis(config);
    const TIniUpdate inMemory(analysis);  // never committed: the configuration stays as it is
    for (const std::string& setting : o.Sets) {
      if (!ApplySetting(setting, params, limits, analysis)) return;
    }
    ApplyAnalysisSettings(analysis, conditions);
  }
  input.Prototype = ReadParameters(params, conditions, limits);
  input.Params = input.Prototype.Params;
  ReadTileSettings(config, input.Settings);
  if (const auto problem = TileSettingsProblem(input.Settings, input.Params.PrimerHighestLength)) {
    return UsageError(*problem);
  }
  const TTmConditions tm = input.Prototype.TmConditions();
  input.Energies = DuplexEnergiesAt(settings::Read(config, settings::kDimerTemperature), tm);

  std::optional<std::vector<TTileRecord>> records = ReadReference(o.Reference);
  if (!records) return;
  input.NamePrefix = BaseName(o.Out);
  TVariantGenomes variants;
  if (!o.Genomes.empty()) {
    try {
      variants = TVariantGenomes(o.Genomes);
    } catch (const TFileError& error) {
      return Fail(error.Path(), error.Reason());
    }
    input.Variants = &variants;
  }

  std::vector<TTileScheme> schemes;
  {
    TInterruptGuard guard;
    TTileProgress progress;
    try {
      schemes = TileRecords(input, *records, {o.Background, tm, o.Genomes}, &InterruptFlag(),
                            [&](std::int64_t done, std::int64_t total) { progress.Show(done, total); });
    } catch (const TFileError& error) {
      if (!Interrupted()) return Fail(error.Path(), error.Reason());
    }
  }
  if (Interrupted() || schemes.empty() || schemes.back().Stopped) {
    std::cerr << "\nvardelo-cli: tile stopped; no file written\n";
    return SetExitCode(130);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::vector<std::pair<std::string, std::string>> files = TileFiles(schemes, o.Out, seconds);
  std::vector<std::string> names;
  for (const auto& file : files) names.push_back(file.first);
  const std::string& prefix = input.NamePrefix;
  const std::string& report = files.back().second;
  try {
    for (const auto& [path, text] : files) WriteFileAtomically(path, text);
  } catch (const TFileError& error) {
    return Fail(error.Path(), error.Reason());
  }
  if (o.Json) {
    std::cout << TileJson(schemes, prefix, names, seconds)
                     .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << '\n';
  } else {
    std::cout << report;
  }
}

}  // namespace

void AddTileCommand(CLI::App& app) {
  auto o = std::make_shared<TTileOptions>();
  CLI::App* tile = app.add_subcommand(
      "tile",
      "Overlapping amplicons over a whole reference in alternating pools, checked and ready to order");
  tile->add_option("REF", o->Reference, "The reference FASTA (.gz too); each record is tiled on its own")
      ->required();
  tile->add_option("--amplicon", o->Amplicon,
                   "MIN-MAX: product length in bp, primers included (default 350-450)");
  tile->add_option("--overlap", o->Overlap, "Bases two neighbouring inserts share at least (default 50)")
      ->check(CLI::Range(0, 100000));
  tile->add_option("--pools", o->Pools, "Pools the amplicons take in turn (default 2)")
      ->check(CLI::Range(1, 99));
  tile->add_option("--genomes", o->Genomes,
                   "Related genomes (multi-FASTA, not aligned): primers mismatching one at the 3' seed are "
                   "avoided, and every mismatch is reported");
  tile->add_option("--background", o->Background,
                   "Host genome FASTA (.gz too): each pool is checked as one tube and pairs making a product "
                   "on it are avoided");
  tile->add_option("--params", o->Params,
                   "INI file whose search sections and [Tile] relaxation bounds replace Config.ini's");
  tile->add_option("--set", o->Sets, "KEY=VALUE: one search parameter by its settings key (repeatable)")
      ->allow_extra_args(false);
  tile->add_flag("--json", o->Json, "Print the scheme as JSON instead of the report");
  tile->add_option("--out", o->Out,
                   "PREFIX of the files written: .primer.bed, .amplicons.bed, .tsv, .poolN.csv, .report.txt")
      ->required();
  tile->callback([o] { RunTile(*o); });
}

}  // namespace vardelo::cli
