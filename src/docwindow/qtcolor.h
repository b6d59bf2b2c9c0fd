#pragma once

#include <cstdint>

#include <QColor>
#include <QPalette>

namespace vardelo {

// A colour setting (0x00BBGGRR, or a system colour of the name table) as the window paints it:
// system colours come from the window's `palette`; clNone, clDefault and unknown system indexes give
// `fallback`.
QColor ToQColor(std::uint32_t color, const QColor& fallback, const QPalette& palette);

}  // namespace vardelo
