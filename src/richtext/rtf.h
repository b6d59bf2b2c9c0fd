#pragma once

#include <string>
#include <string_view>

#include "richtext/richdocument.h"

namespace vardelo {

// The document as RTF: code page 1252, a font and a colour table, one \par per paragraph, CR LF line
// ends. A paragraph without runs is written as an empty line in the default format.
std::string WriteRtf(const TRichDocument& document);

// Reads RTF as written by WriteRtf and the plain subset around it (bold, italic, underline, colour,
// font, size, alignment, indents). Unknown control words and destinations are skipped; malformed input
// gives whatever text could be recovered, never an error. Adjacent text of one format becomes one run;
// text without an explicit font size is 10 points.
TRichDocument ReadRtf(std::string_view rtf);

}  // namespace vardelo
