/*
 * Converts colour values to and from text through one fixed table of names. ColorName and
 * StringToColor search the table in order, so the first entry wins. ColorToString falls back to
 * "$" and eight hexadecimal digits, and StringToColor falls back to ParseProfileInteger.
 * SystemColorIndex decodes system colours by bit pattern alone, without the table.
 */
#include "settings/colornames.h"

#include <array>
#include <cstdio>

#include "settings/profilevalues.h"

namespace vardelo {

namespace {

struct TColorEntry {
  std::uint32_t Value;
  std::string_view Name;
};

// High-byte marker of system colours; each table entry ORs its index into the low byte.
constexpr std::uint32_t kSystemColor = 0xFF000000;

// The classic toolkit's table, in its order; lookups by value take the first match.
constexpr std::array<TColorEntry, 52> kColors{{
    {0x000000, "clBlack"},
    {0x000080, "clMaroon"},
    {0x008000, "clGreen"},
    {0x008080, "clOlive"},
    {0x800000, "clNavy"},
    {0x800080, "clPurple"},
    {0x808000, "clTeal"},
    {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},
    {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},
    {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
    {0xA4A0A0, "clMedGray"},
    {kSystemColor | 10, "clActiveBorder"},
    {kSystemColor | 2, "clActiveCaption"},
    {kSystemColor | 12, "clAppWorkSpace"},
    {kSystemColor | 1, "clBackground"},
    {kSystemColor | 15, "clBtnFace"},
    {kSystemColor | 20, "clBtnHighlight"},
    {kSystemColor | 16, "clBtnShadow"},
    {kSystemColor | 18, "clBtnText"},
    {kSystemColor | 9, "clCaptionText"},
    {0x20000000, "clDefault"},
    {kSystemColor | 27, "clGradientActiveCaption"},
    {kSystemColor | 28, "clGradientInactiveCaption"},
    {kSystemColor | 17, "clGrayText"},
    {kSystemColor | 13, "clHighlight"},
    {kSystemColor | 14, "clHighlightText"},
    {kSystemColor | 26, "clHotLight"},
    {kSystemColor | 11, "clInactiveBorder"},
    {kSystemColor | 3, "clInactiveCaption"},
    {kSystemColor | 19, "clInactiveCaptionText"},
    {kSystemColor | 24, "clInfoBk"},
    {kSystemColor | 23, "clInfoText"},
    {kSystemColor | 4, "clMenu"},
    {kSystemColor | 30, "clMenuBar"},
    {kSystemColor | 29, "clMenuHighlight"},
    {kSystemColor | 7, "clMenuText"},
    {0x1FFFFFFF, "clNone"},
    {kSystemColor | 0, "clScrollBar"},
    {kSystemColor | 21, "cl3DDkShadow"},
    {kSystemColor | 22, "cl3DLight"},
    {kSystemColor | 5, "clWindow"},
    {kSystemColor | 6, "clWindowFrame"},
    {kSystemColor | 8, "clWindowText"},
}};

// ASCII-only case folding: letters A to Z match their lower case, and every other byte must match
// exactly. Different lengths fail at once.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string_view> ColorName(std::uint32_t color) {
  for (const auto& entry : kColors) {
    if (entry.Value == color) return entry.Name;
  }
  return std::nullopt;
}

std::string ColorToString(std::uint32_t color) {
  if (const auto name = ColorName(color)) return std::string(*name);
  char buffer[16];
  // Unnamed colours print as "$" and eight upper-case digits, e.g. 0x123456 gives "$00123456";
  // nine characters and the terminator fit the buffer.
  std::snprintf(buffer, sizeof buffer, "$%08X", static_cast<unsigned>(color));
  return buffer;
}

std::optional<std::uint32_t> StringToColor(std::string_view text) {
  for (const auto& entry : kColors) {
    // Names are tried before numbers, in any case, so "CLRED" yields 0x0000FF.
    if (SameText(entry.Name, text)) return entry.Value;
  }
  // Negative integers keep their bit pattern, e.g. "-1" gives 0xFFFFFFFF.
  if (const auto value = ParseProfileInteger(text)) return static_cast<std::uint32_t>(*value);
  return std::nullopt;
}

std::optional<int> SystemColorIndex(std::uint32_t color) {
  // The top three bytes must be exactly 0xFF0000, e.g. 0xFF000005 gives 5. clNone (0x1FFFFFFF) and
  // clDefault fail here.
  if ((color & 0xFFFFFF00U) != kSystemColor) return std::nullopt;
  const auto index = static_cast<int>(color & 0xFFU);
  // Indexes 31 to 255 carry the marker but are not in the table.
  if (index > kLastSystemColorIndex) return std::nullopt;
  return index;
}

}  // namespace vardelo
