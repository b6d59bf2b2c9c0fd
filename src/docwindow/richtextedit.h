#pragma once

#include "richtext/richdocument.h"

class QTextDocument;

namespace vardelo {

// A styled-text model shown in a Qt text document and read back from it: runs, fonts, colours,
// alignment and indents survive the round trip; the texts are Latin-1 (other characters become '?').
// Replaces the document's content without an undo step.
void ShowRichDocument(QTextDocument& target, const TRichDocument& source);
TRichDocument ReadRichDocument(const QTextDocument& source);

}  // namespace vardelo
