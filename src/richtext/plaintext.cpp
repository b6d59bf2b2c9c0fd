#include "richtext/plaintext.h"

namespace vardelo {

std::string WritePlainText(const TRichDocument& document) {
  std::string out;
  for (const TParagraph& paragraph : document.Paragraphs) {
    out += paragraph.Text();
    out += "\r\n";
  }
  return out;
}

TRichDocument ReadPlainText(std::string_view text) {
  TRichDocument document;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    document.AddLine(std::string(text.substr(start, end - start)), TCharFormat{});
    start = end;
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  return document;
}

}  // namespace vardelo
