#pragma once

namespace CLI {
class App;
}

namespace vardelo::cli {

// Each adds its subcommands to `app`; the command's callback stores its exit code.
void AddAnalyzeCommands(CLI::App& app);
// info and convert: sequence and project files through the document.
void AddFileCommands(CLI::App& app);
// search: the primer pair search on a sequence or project file.
void AddSearchCommand(CLI::App& app);
// batch and merge: many targets' searches, ranked, in shards or not; shard tables joined.
void AddBatchCommands(CLI::App& app);
// pcr: in-silico PCR of a primer set against a genome FASTA.
void AddPcrCommand(CLI::App& app);
// fetch: one sequence record by accession number from an online service.
void AddFetchCommand(CLI::App& app);

// multiplex: the cross-dimer matrix and pools of a primer set.
void AddMultiplexCommand(CLI::App& app);

// tile: overlapping amplicons over a reference in alternating pools.
void AddTileCommand(CLI::App& app);

// Exit code of the command that ran: 0 success, 1 unreadable input, 2 bad usage, 130 stopped.
int ExitCode();
void SetExitCode(int code);

}  // namespace vardelo::cli
