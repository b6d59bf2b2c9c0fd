#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vardelo {

// Value texts of profile files, shared by the INI layer and the parameter fields.

// Decimal or "$"-prefixed (also "0x") hexadecimal, optionally signed; hexadecimal takes the 32 bits
// as given ("$FFFFFFFF" is -1). Blanks, trailing characters or overflow give nothing.
std::optional<std::int32_t> ParseProfileInteger(std::string_view text);

// [sign] digits [separator digits] [E [sign] digits] with at least one mantissa digit, read with
// `decimalSeparator` only. Leading and trailing blanks are allowed; anything else, or a value out of
// the double range, gives nothing.
std::optional<double> ParseProfileFloat(std::string_view text, char decimalSeparator);

// Shortest general form with up to 15 significant digits ("0.1", "65", "1E20", "1.5E-6").
std::string FormatProfileFloat(double value, char decimalSeparator);

// Fixed notation with `decimals` digits after the separator, rounded half away from zero.
std::string FormatFixed(double value, int decimals, char decimalSeparator);

}  // namespace vardelo
