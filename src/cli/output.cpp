#include "cli/output.h"

#include <cstdio>

#include "cli/commands.h"

namespace vardelo::cli {

namespace {
int g_exitCode = 0;
}

int ExitCode() { return g_exitCode; }
void SetExitCode(int code) { g_exitCode = code; }

std::string Fixed2(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

std::string ToTerminalLines(std::string_view report) {
  std::string text;
  text.reserve(report.size());
  for (std::size_t i = 0; i < report.size(); ++i) {
    if (report[i] == '\r' && i + 1 < report.size() && report[i + 1] == '\n') continue;
    text.push_back(report[i]);
  }
  return text;
}

}  // namespace vardelo::cli
