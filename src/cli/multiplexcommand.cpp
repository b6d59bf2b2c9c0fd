#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/configfile.h"
#include "cli/documentinput.h"
#include "cli/interrupt.h"
#include "cli/multiplexreport.h"
#include "cli/output.h"
#include "fileio/fileio.h"
#include "panel/genomeplacement.h"
#include "panel/primertable.h"
#include "settings/inifile.h"
#include "settings/multiplexsettings.h"

namespace vardelo::cli {

namespace {

struct TMultiplexOptions {
  std::string Path;
  std::string Genome;
  std::string Pools = "auto";
  bool Evaluate = false;
  std::optional<double> ExtensibleDG;
  std::optional<double> AnyDG;
  std::optional<double> Temperature;
  int MaxPoolSize = 0;
  std::vector<std::string> Pins;
  std::uint64_t Seed = 1;
  double TimeLimit = 60;
  std::optional<int> Threads;
  bool Json = false;
  std::string OutBed;
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// "auto" is 0; otherwise a pool count of 1 to 999.
std::optional<int> ParsePoolCount(const std::string& text) {
  if (text == "auto") return 0;
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return {};
  const int count = std::stoi(text);
  return count >= 1 ? std::optional<int>(count) : std::nullopt;
}

// PAIR=POOL options as pins by pair index; nothing after a usage error.
std::optional<std::vector<int>> ParsePins(const std::vector<std::string>& pins, const TPrimerSet& set,
                                          int pools) {
  std::vector<int> byPair(set.pairs.size(), 0);
  for (const std::string& pin : pins) {
    const std::size_t equals = pin.rfind('=');
    const int pair = equals == std::string::npos ? -1 : set.FindPair(pin.substr(0, equals));
    const std::optional<int> pool =
        equals == std::string::npos ? std::nullopt : ParsePoolCount(pin.substr(equals + 1));
    if (pair < 0 || !pool || *pool == 0 || (pools > 0 && *pool > pools)) {
      UsageError("--pin " + pin + ": expected PAIR=POOL with a pair of the set and a pool of 1.." +
                 (pools > 0 ? std::to_string(pools) : std::string("999")));
      return std::nullopt;
    }
    byPair[std::size_t(pair)] = *pool;
  }
  return byPair;
}

std::optional<TPrimerSet> ReadSet(const std::string& path) {
  try {
    TPrimerSet set = ReadPrimerSet(path);
    if (set.pairs.empty()) {
      Fail(path, "no primers");
      return std::nullopt;
    }
    for (const TSetPair& pair : set.pairs) {
      for (const TSetPrimer& primer : pair.primers) {
        if (primer.sequence.empty()) {
          Fail(path, "primer " + primer.name + " has no sequence: give a 7-column BED or a TSV");
          return std::nullopt;
        }
      }
    }
    return set;
  } catch (const TFileError& e) {
    Fail(path, e.Reason());
  } catch (const TPrimerTableError& e) {
    Fail(path, e.what());
  }
  return std::nullopt;
}

void RunMultiplex(const TMultiplexOptions& o, bool poolsGiven) {
  if (o.Evaluate && (poolsGiven || !o.Pins.empty() || o.MaxPoolSize > 0))
    return UsageError(
        "--evaluate reports on the pools the table gives; it takes no --pools, --pin or "
        "--max-pool-size");
  const std::optional<int> pools = ParsePoolCount(o.Pools);
  if (!pools) return UsageError("--pools " + o.Pools + ": expected auto or a number of 1 to 999");
  if (!CheckOutputPath(o.OutBed, "--out-bed")) return;

  const std::string configPath = FindConfig();
  const IniFile config(configPath);
  const TMultiplexSettings settings = ReadMultiplexSettings(config);
  const TTmConditions conditions = settings.conditions;
  const double temperature = o.Temperature.value_or(settings.temperature);
  const TDimerThresholds thresholds{float(o.ExtensibleDG.value_or(settings.extensibleDG)),
                                    float(o.AnyDG.value_or(settings.anyDG))};

  std::optional<TPrimerSet> set = ReadSet(o.Path);
  if (!set) return;
  const std::optional<std::vector<int>> pins = ParsePins(o.Pins, *set, *pools);
  if (!pins) return;
  if (o.Evaluate) {
    for (const TSetPair& pair : set->pairs) {
      if (pair.pool == 0)
        return Fail(o.Path,
                    "pair " + pair.name + " has no pool; --evaluate reports on the pools the table gives");
    }
  }

  const TInterruptGuard guard;
  TMultiplexOutcome outcome;
  std::vector<THardConflict> products;
  if (!o.Genome.empty()) {
    try {
      TGenomePlacement placement =
          PlaceOnGenome(*set, o.Genome, TBindingRules{}, conditions, nullptr, &InterruptFlag());
      if (placement.stopped) {
        std::cerr << "vardelo-cli: multiplex stopped during the in-silico PCR\n";
        return SetExitCode(130);
      }
      for (const std::string& warning : placement.warnings) Warn(warning);
      products = std::move(placement.conflicts);
    } catch (const TFileError& e) {
      return Fail(e.Path(), e.Reason());
    }
  }
  const TPanelPrimers primers = ListPrimers(*set);
  const TDuplexEnergies energies = DuplexEnergiesAt(temperature, conditions);
  const auto matrixStart = std::chrono::steady_clock::now();
  const TCrossDimerMatrix matrix(primers.sequences, energies, o.Threads.value_or(0), &InterruptFlag());
  outcome.matrixSeconds = SecondsSince(matrixStart);
  if (!matrix.Complete()) {
    std::cerr << "vardelo-cli: multiplex stopped while computing the cross-dimer matrix\n";
    return SetExitCode(130);
  }
  std::vector<THardConflict> hard = OverlappingAmplicons(*set);
  hard.insert(hard.end(), products.begin(), products.end());
  outcome.mode = o.Evaluate ? TPoolMode::Given : *pools == 0 ? TPoolMode::Fewest : TPoolMode::Fixed;
  if (!o.Evaluate) {
    const auto poolStart = std::chrono::steady_clock::now();
    TPoolOptions options;
    options.pools = *pools;
    options.maxPoolSize = o.MaxPoolSize;
    options.pins = *pins;
    options.seed = o.Seed;
    options.timeLimit = o.TimeLimit;
    options.stop = &InterruptFlag();
    const TPoolResult result = AssignSetPools(*set, primers, matrix, hard, thresholds, options);
    outcome.poolSeconds = SecondsSince(poolStart);
    if (!result.error.empty()) return Fail(o.Path, result.error);
    outcome.interrupted = result.interrupted;
  }
  const TPanelSummary summary = SummarisePools(*set, primers, matrix, hard, thresholds);
  outcome.path = o.Path;
  outcome.genome = o.Genome;
  outcome.productConflicts = products.size();
  outcome.set = &*set;
  outcome.primers = &primers;
  outcome.matrix = &matrix;
  outcome.summary = &summary;
  outcome.energies = &energies;
  outcome.temperature = temperature;
  outcome.conditions = conditions;
  outcome.thresholds = thresholds;
  if (o.Json)
    std::cout << MultiplexJson(outcome).dump(2) << '\n';
  else
    std::cout << MultiplexText(outcome);
  if (!o.OutBed.empty()) {
    try {
      WriteFileAtomically(o.OutBed, FormatPrimerBed(*set));
    } catch (const TFileError& e) {
      return Fail(e.Path(), e.Reason());
    }
  }
  if (Interrupted()) SetExitCode(130);
}

}  // namespace

void AddMultiplexCommand(CLI::App& app) {
  auto options = std::make_shared<TMultiplexOptions>();
  CLI::App* command = app.add_subcommand(
      "multiplex", "Cross-dimers of a primer set (TSV or primer BED) and pools that can share a tube");
  command->add_option("SET", options->Path, "Primer table: TSV with name and seq columns, or a primer BED")
      ->required();
  command->add_option("--genome", options->Genome,
                      "FASTA genome (plain or gzip): the pairs are placed at their own products, and any "
                      "other product keeps its pairs apart");
  CLI::Option* pools = command->add_option("--pools", options->Pools,
                                           "auto (the fewest without conflicts, default) or a number");
  command->add_flag("--evaluate", options->Evaluate,
                    "Report on the pools the table gives, without changing them");
  command->add_option("--extensible-dg", options->ExtensibleDG,
                      "Conflict at or below this dG of a duplex with a paired 3' end, kcal/mol (default -6)");
  command->add_option("--any-dg", options->AnyDG,
                      "Conflict at or below this dG of any duplex, kcal/mol (default -10)");
  command->add_option("--temp", options->Temperature, "Temperature of the matrix in °C (default 37)")
      ->check(CLI::Range(-50.0, 150.0));
  command->add_option("--max-pool-size", options->MaxPoolSize, "At most this many pairs per pool")
      ->check(CLI::Range(1, 1000000));
  command->add_option("--pin", options->Pins, "Keep pair PAIR in pool POOL (repeatable)")
      ->type_name("PAIR=POOL");
  command->add_option("--seed", options->Seed, "Seed of the pool search: the same seed gives the same pools");
  command->add_option("--time-limit", options->TimeLimit, "Seconds the pool search may take (default 60)")
      ->check(CLI::Range(0.0, 1e6));
  command->add_option("--threads", options->Threads, "Threads of the matrix (default: one per core)")
      ->check(CLI::Range(1, 1024));
  command->add_flag("--json", options->Json, "Machine-readable output with unrounded values");
  command->add_option("--out-bed", options->OutBed, "Write the set as a 7-column primer BED with its pools");
  command->callback([options, pools] { RunMultiplex(*options, pools->count() > 0); });
}

}  // namespace vardelo::cli
