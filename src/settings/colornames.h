#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vardelo {

// Colours are 0x00BBGGRR values. The system colours of the name table carry 0xFF in the high byte
// and the system colour index in the low byte (clWindow = 0xFF000005); clNone is 0x1FFFFFFF and
// clDefault 0x20000000.

// The name of a colour in the standard colour-name table, or nothing.
std::optional<std::string_view> ColorName(std::uint32_t color);
// "clRed" for a named colour, otherwise "$" and 8 upper-case hexadecimal digits ("$00123456").
std::string ColorToString(std::uint32_t color);
// A name of the table (any case) or an integer (decimal or "$" hexadecimal); nothing otherwise.
std::optional<std::uint32_t> StringToColor(std::string_view text);
// The system colour index of a system colour (clWindow: 5), for the user interface to take from its
// own palette; nothing for an RGB value, clNone, clDefault or an index the table does not know.
std::optional<int> SystemColorIndex(std::uint32_t color);

// The last system colour index of the table (clMenuBar).
inline constexpr int kLastSystemColorIndex = 30;

inline constexpr std::uint32_t kColorRed = 0x0000FF;
inline constexpr std::uint32_t kColorBlue = 0xFF0000;
inline constexpr std::uint32_t kColorPurple = 0x800080;

}  // namespace vardelo
