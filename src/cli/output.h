#pragma once

#include <string>
#include <string_view>

namespace vardelo::cli {

// A number with two decimals, as the text output shows every value.
std::string Fixed2(double value);

// "vardelo-cli: MESSAGE" on stderr; the exit code becomes 2.
void UsageError(const std::string& message);
// "vardelo-cli: warning: MESSAGE" on stderr.
void Warn(const std::string& message);
// False, after a usage error naming `option`, when no file can be written at `path`; true for "".
bool CheckOutputPath(const std::string& path, const std::string& option);

// A report written with CR LF line ends, as the terminal wants it (LF).
std::string ToTerminalLines(std::string_view report);

}  // namespace vardelo::cli
