/*
 * Parses and formats the numbers stored in profile files. Integers accept decimal, "$" or "0x"
 * hexadecimal, and an optional sign. Float text is rewritten with "." before std::from_chars, so
 * the chosen separator alone decides the format. Formatting prints with "." and then swaps in the
 * separator.
 */
#include "settings/profilevalues.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vardelo {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The text is not trimmed here, so " 5" gives nothing; IniFile values arrive already trimmed.
std::optional<std::int32_t> ParseProfileInteger(std::string_view text) {
  std::string_view s = text;
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  bool hex = false;
  if (!s.empty() && s.front() == '$') {
    hex = true;
    s.remove_prefix(1);
  } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    hex = true;
    s.remove_prefix(2);
  }
  if (s.empty()) return std::nullopt;
  if (hex) {
    // More than eight digits could not fit 32 bits. Negation wraps, so "-$1" and "$FFFFFFFF" both
    // give -1.
    if (s.size() > 8) return std::nullopt;
    std::uint32_t bits = 0;
    for (const char c : s) {
      const int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      bits = (bits << 4) | static_cast<std::uint32_t>(d);
    }
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }
  std::int64_t value = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Stopping just above 2^31 keeps the int64 from overflowing and still lets "-2147483648"
    // through; a positive 2^31 is refused at the check below.
    if (value > std::int64_t{1} << 31) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<double> ParseProfileFloat(std::string_view text, char decimalSeparator) {
  const std::string_view s = Trim(text);
  std::string normal;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') normal += '-';
    ++i;
  }
  // Digits before and after the separator are counted together, so ".5" and "5." parse, but a lone
  // separator does not.
  int digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') normal += s[i++], ++digits;
  if (i < s.size() && s[i] == decimalSeparator) {
    normal += '.';
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') normal += s[i++], ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    normal += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) normal += s[i++];
    int exponentDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') normal += s[i++], ++exponentDigits;
    // An "e" must be followed by at least one digit.
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  // Overflow such as "1e999" is refused, as is any result that is not finite.
  if (ec != std::errc() || end != normal.data() + normal.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::string FormatProfileFloat(double value, char decimalSeparator) {
  // -0.0 compares equal to 0, so this turns it into +0.0.
  if (value == 0) value = 0;  // no "-0"
  char buffer[64];
  // Fifteen significant digits; e.g. 1e20 prints "1E+20" and is shortened below to "1E20".
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  std::string text(buffer);
  // Exponents without "+" and leading zeros: "1E20", "1.5E-6".
  if (const auto e = text.find('E'); e != std::string::npos) {
    std::string mantissa = text.substr(0, e);
    std::string_view exponent = std::string_view(text).substr(e + 1);
    const bool negative = !exponent.empty() && exponent.front() == '-';
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) exponent.remove_prefix(1);
    while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
    text = mantissa + "E" + (negative ? "-" : "") + std::string(exponent);
  }
  for (char& c : text) {
    if (c == '.') c = decimalSeparator;
  }
  return text;
}

std::string FormatFixed(double value, int decimals, char decimalSeparator) {
  if (decimals < 0) decimals = 0;
  const double scale = std::pow(10.0, decimals);
  // Rounds half away from zero before printing, e.g. 1.25 with one decimal gives 12.5, then 13,
  // then "1.3".
  double rounded = std::round(value * scale) / scale;
  // A negative value that rounds to zero prints "0", not "-0", e.g. -0.04 with one decimal.
  if (rounded == 0) rounded = 0;
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
  std::string text(buffer);
  for (char& c : text) {
    if (c == '.') c = decimalSeparator;
  }
  return text;
}

}  // namespace vardelo
