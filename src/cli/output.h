#pragma once

#include <string>
#include <string_view>

namespace vardelo::cli {

// A number with two decimals, as the text output shows every value.
std::string Fixed2(double value);

// A report written with CR LF line ends, as the terminal wants it (LF).
std::string ToTerminalLines(std::string_view report);

}  // namespace vardelo::cli
