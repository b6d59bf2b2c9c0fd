#include "richtext/richdocument.h"

namespace vardelo {

std::string TParagraph::Text() const {
  std::string text;
  for (const TTextRun& run : Runs) text += run.Text;
  return text;
}

void TRichDocument::AddLine(std::string text, const TCharFormat& format,
                            const TParagraphFormat& paragraphFormat) {
  TParagraph paragraph{paragraphFormat, {TTextRun{std::move(text), format}}};
  Paragraphs.push_back(std::move(paragraph));
}

}  // namespace vardelo
