#include "cli/output.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "cli/commands.h"

namespace vardelo::cli {

namespace {
int g_exitCode = 0;
}

int ExitCode() { return g_exitCode; }
void SetExitCode(int code) { g_exitCode = code; }

void UsageError(const std::string& message) {
  std::cerr << "vardelo-cli: " << message << '\n';
  SetExitCode(2);
}

void Warn(const std::string& message) { std::cerr << "vardelo-cli: warning: " << message << '\n'; }

bool CheckOutputPath(const std::string& path, const std::string& option) {
  namespace fs = std::filesystem;
  if (path.empty()) return true;
  std::error_code ec;
  const fs::path target(path);
  const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (fs::is_directory(target, ec) || !fs::is_directory(parent, ec)) {
    UsageError(option + " " + path + ": cannot be written there");
    return false;
  }
  return true;
}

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
