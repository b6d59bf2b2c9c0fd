#include <unistd.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <climits>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "batch/batchoutputs.h"
#include "batch/batchrunner.h"
#include "batch/mergeshards.h"
#include "batch/targetlist.h"
#include "cli/batchjson.h"
#include "cli/commands.h"
#include "cli/configfile.h"
#include "cli/documentinput.h"
#include "cli/interrupt.h"
#include "cli/searchsettings.h"
#include "document/primermolinfo.h"
#include "fileio/fileio.h"
#include "search/readparameters.h"
#include "search/searchsetup.h"
#include "settings/inifile.h"
#include "settings/searchparameters.h"
#include "settings/settingskeys.h"
#include "vardelo/version.h"

namespace vardelo::cli {

namespace {

struct TBatchOptions {
  std::string Fasta;
  std::string Bed;
  std::string Genome;
  std::int32_t Flank = 250;
  std::string Params;
  std::vector<std::string> Sets;
  std::int32_t Top = 5;
  std::optional<int> Threads;
  std::string Shard;
  std::string Out;
  std::string Jsonl;
  std::string PrimerBedPath;
  std::string OrderSheet;
  std::string Scale{kDefaultScale};
  std::string Purification{kDefaultPurification};
};

// Everything that decides a row, one "key=value" a line: what the provenance's hash covers.
std::string CanonicalParameters(const TBatchOptions& o, const TSearchParameters& params,
                                const TSearchInput& prototype) {
  std::string text;
  for (const std::string& key : params.Keys()) text += key + "=" + params.Text(key) + "\n";
  const auto number = [](double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return std::string(buffer);
  };
  text += "TmMethod=" + std::to_string(static_cast<int>(prototype.TmMethod)) + "\n";
  text +=
      "NaConc=" + std::to_string(prototype.NaConc) + "\nDNAConc=" + std::to_string(prototype.DNAConc) + "\n";
  text += "MgConc=" + number(prototype.MgConc) + "\ndNTPConc=" + number(prototype.DNTPConc) + "\n";
  text += "SaltModel=" + std::to_string(static_cast<int>(prototype.SaltModel)) + "\n";
  text += "Temperature=" + std::to_string(prototype.Temperature) + "\n";
  text += "PrimerCountLimit=" + std::to_string(prototype.PrimerCountLimit) + "\n";
  text += "PrimerPairCountLimit=" + std::to_string(prototype.PrimerPairCountLimit) + "\n";
  text += "top=" + std::to_string(o.Top) + "\n";
  text += o.Bed.empty() ? "targets=fasta\n" : "targets=bed\nflank=" + std::to_string(o.Flank) + "\n";
  return text;
}

// "done/total targets, rate/s" on a terminal's stderr four times a second, elsewhere every ten seconds.
class TBatchProgress final {
 public:
  explicit TBatchProgress(std::int64_t total)
      : m_total(total), m_terminal(isatty(STDERR_FILENO) != 0), m_start(Clock::now()), m_shown(m_start) {}

  void Show(std::int64_t done, bool last = false) {
    const auto now = Clock::now();
    if (!last && !m_terminal && now - m_shown < std::chrono::seconds(10)) return;
    m_shown = now;
    const double seconds = std::chrono::duration<double>(now - m_start).count();
    char line[160];
    std::snprintf(line, sizeof line, "batch: %lld/%lld targets, %.1f/s", static_cast<long long>(done),
                  static_cast<long long>(m_total), seconds > 0 ? static_cast<double>(done) / seconds : 0.0);
    std::cerr << (m_terminal ? "\r" : "") << line << (m_terminal && !last ? "" : "\n") << std::flush;
  }

 private:
  using Clock = std::chrono::steady_clock;
  std::int64_t m_total;
  bool m_terminal;
  Clock::time_point m_start;
  Clock::time_point m_shown;
};

void RunBatch(const TBatchOptions& o) {
  if (o.Fasta.empty() == o.Bed.empty()) return UsageError("give the targets as --fasta FILE or --bed FILE");
  if (!o.Bed.empty() && o.Genome.empty()) return UsageError("--bed needs --genome GENOME.fa[.gz]");
  if (o.Bed.empty() && !o.Genome.empty()) return UsageError("--genome goes with --bed");
  TShard shard;
  if (!o.Shard.empty() && !ParseShard(o.Shard, shard)) {
    return UsageError("--shard " + o.Shard + ": expected I/N or I-of-N with 1 <= I <= N");
  }
  for (const auto& [path, option] :
       {std::pair{o.Out, "--out"}, std::pair{o.Jsonl, "--jsonl"}, std::pair{o.PrimerBedPath, "--primer-bed"},
        std::pair{o.OrderSheet, "--order-sheet"}}) {
    if (!CheckOutputPath(path, option)) return;
  }
  const std::optional<std::string> configPath = SearchConfigPath(o.Params);
  if (!configPath) return;
  const IniFile config(*configPath);

  TBatchSearch search;
  search.Top = o.Top;
  search.Params.LoadParameters(config, settings::kSectionDIDUrized);
  // Every target bounds the ranges by its own length.
  search.Params.SetRangeBound(INT32_MAX);
  TSearchCountLimits limits = ReadCountLimits(config);
  TPrimerMolInfo conditions;
  {
    IniFile analysis(config);
    const TIniUpdate inMemory(analysis);  // never committed: the configuration stays as it is
    for (const std::string& setting : o.Sets) {
      if (!ApplySetting(setting, search.Params, limits, analysis)) return;
    }
    ApplyAnalysisSettings(analysis, conditions);
  }
  search.Prototype = ReadParameters(search.Params, conditions, limits);

  TTargetList list;
  try {
    list = o.Bed.empty() ? ReadFastaTargets(o.Fasta, shard) : ReadBedTargets(o.Bed, o.Genome, o.Flank, shard);
  } catch (const TFileError& error) {
    return Fail(error.Path(), error.Reason());
  }
  if (list.Total == 0) return Fail(o.Bed.empty() ? o.Fasta : o.Bed, "no targets");

  const int threads = o.Threads ? *o.Threads : ReadSearchThreads(config);
  const int workers =
      threads > 0 ? threads : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
  std::vector<TBatchResult> results;
  TBatchProgress progress(static_cast<std::int64_t>(list.Targets.size()));
  bool completed = false;
  {
    TInterruptGuard guard;
    TBatchRunner runner;
    completed = runner.Run(search, list.Targets, workers, results, [&](std::int64_t done) {
      if (Interrupted()) return false;
      progress.Show(done);
      return true;
    });
  }
  if (!completed) {
    std::cerr << "\nvardelo-cli: batch stopped; no file written\n";
    return SetExitCode(130);
  }
  progress.Show(static_cast<std::int64_t>(list.Targets.size()), true);

  const TBatchProvenance provenance{VARDELO_VERSION,
                                    ParametersHash(CanonicalParameters(o, search.Params, search.Prototype)),
                                    list.Checksums, list.Total, shard};
  try {
    WriteFileAtomically(o.Out, PairTableTsv(provenance, list.Targets, results));
    if (!o.Jsonl.empty()) WriteFileAtomically(o.Jsonl, BatchJsonLines(list.Targets, results));
    if (!o.PrimerBedPath.empty()) WriteFileAtomically(o.PrimerBedPath, PrimerBed(list.Targets, results));
    if (!o.OrderSheet.empty()) {
      WriteFileAtomically(o.OrderSheet,
                          OrderSheetCsv(BatchOrderOligos(list.Targets, results), o.Scale, o.Purification));
    }
  } catch (const TFileError& error) {
    return Fail(error.Path(), error.Reason());
  }
}

void RunMerge(const std::string& out, const std::vector<std::string>& paths) {
  if (!CheckOutputPath(out, "--out")) return;
  std::vector<TShardTable> shards;
  try {
    for (const std::string& path : paths) shards.push_back({path, ReadFileBytes(path)});
    WriteFileAtomically(out, MergeShardTables(shards));
  } catch (const TFileError& error) {
    return Fail(error.Path(), error.Reason());
  } catch (const TMergeError& error) {
    std::cerr << "vardelo-cli: merge refused: " << error.what() << '\n';
    SetExitCode(1);
  }
}

}  // namespace

void AddBatchCommands(CLI::App& app) {
  auto o = std::make_shared<TBatchOptions>();
  CLI::App* batch = app.add_subcommand(
      "batch",
      "Search primer pairs for many targets (FASTA records, or BED regions of a genome) and rank them");
  batch->add_option("--fasta", o->Fasta,
                    "Targets as FASTA records (.gz too); header words region=START-STOP and product=MIN-MAX "
                    "narrow a target's search");
  batch->add_option("--bed", o->Bed, "Targets as BED regions to amplify (with --genome)");
  batch->add_option("--genome", o->Genome,
                    "Genome FASTA (.gz too) the BED regions are cut from, read record by record");
  batch
      ->add_option("--flank", o->Flank,
                   "Bases on each side of a BED region where primers may lie (default 250)")
      ->check(CLI::Range(0, 1000000));
  batch->add_option("--params", o->Params,
                    "INI file whose [DIDUrized], [Repeats] and [Uniqueness] sections replace Config.ini's");
  batch->add_option("--set", o->Sets, "KEY=VALUE: one search parameter by its settings key (repeatable)")
      ->allow_extra_args(false);
  batch->add_option("--top", o->Top, "Pairs kept per target, best first (default 5)")
      ->check(CLI::Range(1, 1000));
  batch
      ->add_option("--threads", o->Threads,
                   "Targets searched at once, each on one thread; 0 for all cores (default: [Search] Threads "
                   "of Config.ini); the output does not depend on it")
      ->check(CLI::NonNegativeNumber);
  batch->add_option("--shard", o->Shard, "I/N or I-of-N: only the targets k (0-based) with k mod N = I-1");
  batch->add_option("--out", o->Out, "The pair table (TSV)")->required();
  batch->add_option("--jsonl", o->Jsonl, "One JSON object a target, with the search's counters");
  batch->add_option("--primer-bed", o->PrimerBedPath, "The primers as a 7-column primer BED");
  batch->add_option("--order-sheet", o->OrderSheet, "The primers as an order sheet CSV");
  batch->add_option("--scale", o->Scale, "Synthesis scale written on the order sheet (default 25nm)");
  batch->add_option("--purification", o->Purification,
                    "Purification written on the order sheet (default STD)");
  batch->callback([o] { RunBatch(*o); });

  auto out = std::make_shared<std::string>();
  auto shards = std::make_shared<std::vector<std::string>>();
  CLI::App* merge = app.add_subcommand(
      "merge", "Join the pair tables of all shards of one batch run into the table one run would write");
  merge->add_option("--out", *out, "The merged pair table")->required();
  merge->add_option("SHARD", *shards, "Pair tables written by batch --shard I/N, one per shard")->required();
  merge->callback([out, shards] { RunMerge(*out, *shards); });
}

}  // namespace vardelo::cli
