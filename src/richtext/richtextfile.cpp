#include "richtext/richtextfile.h"

#include "fileio/fileio.h"
#include "richtext/plaintext.h"
#include "richtext/rtf.h"

namespace vardelo {

bool IsRtfFileName(const std::string& path) {
  constexpr std::string_view kExtension = ".rtf";
  return path.size() >= kExtension.size() && std::string_view(path).substr(path.size() - 4) == kExtension;
}

void SaveRichTextFile(const std::string& path, const TRichDocument& document) {
  WriteFileAtomically(path, IsRtfFileName(path) ? WriteRtf(document) : WritePlainText(document));
}

void SaveRtfFile(const std::string& path, const TRichDocument& document) {
  WriteFileAtomically(path, WriteRtf(document));
}

TRichDocument LoadRichTextFile(const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  if (bytes.starts_with("{\\rtf")) return ReadRtf(bytes);
  return ReadPlainText(bytes);
}

}  // namespace vardelo
