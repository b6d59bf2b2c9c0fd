// The results loader over arbitrary file contents (RTF when it starts with "{\rtf", plain text
// otherwise); what it recovers must survive being written as RTF and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzzinput.h"
#include "richtext/richtextfile.h"
#include "richtext/rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = vardelo::fuzz::WriteInput("input.rtf", data, size);
  const vardelo::TRichDocument document = vardelo::LoadRichTextFile(path);
  const std::string rtf = vardelo::WriteRtf(document);
  const vardelo::TRichDocument again = vardelo::ReadRtf(rtf);
  if (again.Paragraphs.size() != document.Paragraphs.size()) std::abort();
  for (std::size_t i = 0; i < again.Paragraphs.size(); ++i) {
    if (again.Paragraphs[i].Text() != document.Paragraphs[i].Text()) std::abort();
  }
  return 0;
}
