/*
 * Turns a stored colour setting into a QColor. A value that SystemColorIndex recognises is looked
 * up in a table of palette group and role pairs and read from the given palette. Any other value
 * with a nonzero top byte gives the fallback. All remaining values are taken as red in the low
 * byte, green in the next byte and blue in the third.
 */
#include "docwindow/qtcolor.h"

#include <array>

#include "settings/colornames.h"

namespace vardelo {

namespace {

// The palette entry to read: the colour group (active, inactive or disabled) and the role within
// it.
struct TPaletteColor {
  QPalette::ColorGroup Group;
  QPalette::ColorRole Role;
};

// The palette colour nearest in purpose to each system colour index; index 25 is unused.
constexpr std::array<TPaletteColor, kLastSystemColorIndex + 1> kSystemColors{{
    {QPalette::Active, QPalette::Button},             // 0 clScrollBar
    {QPalette::Active, QPalette::Dark},               // 1 clBackground
    {QPalette::Active, QPalette::Highlight},          // 2 clActiveCaption
    {QPalette::Inactive, QPalette::Highlight},        // 3 clInactiveCaption
    {QPalette::Active, QPalette::Window},             // 4 clMenu
    {QPalette::Active, QPalette::Base},               // 5 clWindow
    {QPalette::Active, QPalette::Shadow},             // 6 clWindowFrame
    {QPalette::Active, QPalette::WindowText},         // 7 clMenuText
    {QPalette::Active, QPalette::Text},               // 8 clWindowText
    {QPalette::Active, QPalette::HighlightedText},    // 9 clCaptionText
    {QPalette::Active, QPalette::Window},             // 10 clActiveBorder
    {QPalette::Inactive, QPalette::Window},           // 11 clInactiveBorder
    {QPalette::Active, QPalette::Dark},               // 12 clAppWorkSpace
    {QPalette::Active, QPalette::Highlight},          // 13 clHighlight
    {QPalette::Active, QPalette::HighlightedText},    // 14 clHighlightText
    {QPalette::Active, QPalette::Button},             // 15 clBtnFace
    {QPalette::Active, QPalette::Dark},               // 16 clBtnShadow
    {QPalette::Disabled, QPalette::Text},             // 17 clGrayText
    {QPalette::Active, QPalette::ButtonText},         // 18 clBtnText
    {QPalette::Inactive, QPalette::HighlightedText},  // 19 clInactiveCaptionText
    {QPalette::Active, QPalette::Light},              // 20 clBtnHighlight
    {QPalette::Active, QPalette::Shadow},             // 21 cl3DDkShadow
    {QPalette::Active, QPalette::Midlight},           // 22 cl3DLight
    {QPalette::Active, QPalette::ToolTipText},        // 23 clInfoText
    {QPalette::Active, QPalette::ToolTipBase},        // 24 clInfoBk
    {QPalette::Active, QPalette::NoRole},             // 25
    {QPalette::Active, QPalette::Link},               // 26 clHotLight
    {QPalette::Active, QPalette::Highlight},          // 27 clGradientActiveCaption
    {QPalette::Inactive, QPalette::Highlight},        // 28 clGradientInactiveCaption
    {QPalette::Active, QPalette::Highlight},          // 29 clMenuHighlight
    {QPalette::Active, QPalette::Window},             // 30 clMenuBar
}};

}  // namespace

QColor ToQColor(std::uint32_t color, const QColor& fallback, const QPalette& palette) {
  // The table holds one entry for each index from 0 to kLastSystemColorIndex, and the returned
  // index selects it directly.
  if (const auto index = SystemColorIndex(color)) {
    const TPaletteColor& system = kSystemColors[static_cast<std::size_t>(*index)];
    // Entry 25 carries NoRole, so that index gives the fallback rather than a palette colour.
    return system.Role == QPalette::NoRole ? fallback : palette.color(system.Group, system.Role);
  }
  if (color & 0xFF000000U) return fallback;  // clNone, clDefault and other special values
  // 0x00BBGGRR: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

}  // namespace vardelo
