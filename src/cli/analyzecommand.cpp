#include <CLI/CLI.hpp>

#include "cli/commands.h"

namespace vardelo::cli {

namespace {
int g_exitCode = 0;
}

int ExitCode() { return g_exitCode; }
void SetExitCode(int code) { g_exitCode = code; }

void AddAnalyzeCommands(CLI::App& app) { (void)app; }

}  // namespace vardelo::cli
