#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "vardelo/version.h"

int main(int argc, char** argv) {
  CLI::App app{"Vardelo: PCR primer design on the command line"};
  app.require_subcommand(1);
  app.set_help_all_flag("--help-all", "Show the help of every command");
  app.set_version_flag("--version", VARDELO_VERSION);
  app.footer(
      "Run 'vardelo-cli COMMAND --help' for a command's options; the manual page is vardelo-cli(1).\n"
      "Exit codes: 0 done, 1 a file could not be read or written, 2 wrong arguments, 130 a search, pcr, "
      "batch, "
      "multiplex or tile run stopped by Ctrl+C.");
  vardelo::cli::AddAnalyzeCommands(app);
  vardelo::cli::AddFileCommands(app);
  vardelo::cli::AddSearchCommand(app);
  vardelo::cli::AddPcrCommand(app);
  vardelo::cli::AddBatchCommands(app);
  vardelo::cli::AddFetchCommand(app);
  vardelo::cli::AddMultiplexCommand(app);
  vardelo::cli::AddTileCommand(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 exits 0 for --help and 106/107/... for errors; every bad input is exit code 2 here.
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  return vardelo::cli::ExitCode();
}
