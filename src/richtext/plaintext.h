#pragma once

#include <string>
#include <string_view>

#include "richtext/richdocument.h"

namespace vardelo {

// The paragraphs' texts, each followed by CR LF.
std::string WritePlainText(const TRichDocument& document);

// One paragraph per line (CR LF, LF or CR ends a line), each one run in the default format.
// A final line break adds no empty paragraph; empty text gives an empty document.
TRichDocument ReadPlainText(std::string_view text);

}  // namespace vardelo
