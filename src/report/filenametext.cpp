#include "report/filenametext.h"

#include <cstdint>

namespace vardelo {

namespace {

constexpr bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point of the strict UTF-8 sequence at the start of `text` and its length in bytes;
// length 0 when the bytes there start no valid sequence (overlong forms and surrogates included).
struct TDecoded {
  std::uint32_t CodePoint = 0;
  std::size_t Length = 0;
};

TDecoded DecodeUtf8(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  std::uint32_t minimum = 0;
  std::uint32_t codePoint = 0;
  if (lead < 0x80) return {lead, 1};
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, minimum = 0x80, codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, minimum = 0x800, codePoint = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, minimum = 0x10000, codePoint = lead & 0x07;
  } else {
    return {};
  }
  if (text.size() < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!IsContinuation(byte)) return {};
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return {};
  return {codePoint, length};
}

}  // namespace

std::string ReportFileName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string_view rest = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::string text;
  text.reserve(rest.size());
  while (!rest.empty()) {
    const TDecoded decoded = DecodeUtf8(rest);
    if (decoded.Length == 0) {
      text += '?';
      rest.remove_prefix(1);
      continue;
    }
    if (decoded.CodePoint <= 0xFF)
      text += static_cast<char>(decoded.CodePoint);
    else
      text += decoded.CodePoint > 0xFFFF ? "??" : "?";
    rest.remove_prefix(decoded.Length);
  }
  return text;
}

}  // namespace vardelo
