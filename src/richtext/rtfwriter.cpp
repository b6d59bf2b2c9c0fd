/*
 * Turns a rich document into RTF text: each paragraph becomes a \pard with alignment and indents,
 * and each run becomes a brace group with font, size, colour and style words followed by its
 * escaped text. Fonts and colours are gathered into tables while the body is written. For that
 * reason the body is built first, and the header with \fonttbl and \colortbl, whose indices the
 * body uses, is put in front of it afterwards.
 */
#include "richtext/rtf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace vardelo {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Writes \' and two lowercase hex digits, high nibble first; byte 0xE9 gives \'e9.
void AppendEscapedByte(std::string& out, unsigned char byte) {
  out += "\\'";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

// Font names take tab and line break as plain bytes; only body text has \tab and \line.
void AppendEscapedText(std::string& out, std::string_view text, bool body = true) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else if (body && c == '\t') {
      out += "\\tab ";
    } else if (body && c == '\n') {
      out += "\\line ";
    } else if (byte < 0x20 || byte >= 0x80) {
      AppendEscapedByte(out, byte);
    } else {
      out += c;
    }
  }
}

// 24 chars hold any long long with its sign, so to_chars always fits. No space is added after the
// number; callers add one before plain text.
void AppendWord(std::string& out, std::string_view word, long long parameter) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, parameter).ptr;
  out += word;
  out.append(digits, end);
}

// Scales, clamps to [low, high] and rounds. Clamping before lround keeps huge values from
// overflowing long. NaN or infinity gives 0 when the range holds negatives, otherwise low.
// Examples: an indent of 1.5 at scale 20 gives 30 twips, and font size 11 at scale 2 gives 22.
long ScaledClamped(double value, double scale, long low, long high) {
  if (!std::isfinite(value)) return low < 0 ? 0 : low;
  return std::clamp(std::lround(std::clamp(value * scale, double(low), double(high))), low, high);
}

// Linear search. Equal values share one entry, and the first appearance fixes a value's index in
// the table written later.
template <typename T>
std::size_t IndexOf(std::vector<T>& table, const T& value) {
  auto it = std::find(table.begin(), table.end(), value);
  if (it != table.end()) return std::size_t(it - table.begin());
  table.push_back(value);
  return table.size() - 1;
}

// "Ari;al" and "Arial" both end up as the entry "Arial".
std::size_t FontIndex(std::vector<std::string>& fonts, const std::string& name) {
  if (name.find(';') == std::string::npos) return IndexOf(fonts, name);
  std::string clean;  // ';' ends a font table entry and cannot be escaped
  for (char c : name)
    if (c != ';') clean += c;
  return IndexOf(fonts, clean);
}

const char* AlignmentWord(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::Center:
      return "\\qc";
    case TAlignment::Right:
      return "\\qr";
    case TAlignment::Justify:
      return "\\qj";
    case TAlignment::Left:
      break;
  }
  // Left, and any value not listed, gives \ql.
  return "\\ql";
}

}  // namespace

std::string WriteRtf(const TRichDocument& document) {
  // Default run used when a paragraph has no runs.
  const TTextRun emptyLine{};
  // Font 0 is the default font, matching \deff0 in the header. Colour slot 0 is black, which the
  // header writes after the empty auto entry.
  std::vector<std::string> fonts{std::string(kDefaultFontName)};
  std::vector<std::uint32_t> colors{kColorBlack};
  std::string body;

  for (const TParagraph& paragraph : document.Paragraphs) {
    const TParagraphFormat& pf = paragraph.Format;
    body += "\\pard";
    body += AlignmentWord(pf.Alignment);
    AppendWord(body, "\\fi", ScaledClamped(pf.FirstIndent, 20, -31680, 31680));
    AppendWord(body, "\\li", ScaledClamped(pf.LeftIndent, 20, -31680, 31680));
    AppendWord(body, "\\ri", ScaledClamped(pf.RightIndent, 20, -31680, 31680));
    // At least one pass, so an empty paragraph still writes a group and its \par.
    const std::size_t count = std::max<std::size_t>(paragraph.Runs.size(), 1);
    for (std::size_t i = 0; i < count; ++i) {
      const TTextRun& run = paragraph.Runs.empty() ? emptyLine : paragraph.Runs[i];
      const TCharFormat& cf = run.Format;
      AppendWord(body, "{\\f", FontIndex(fonts, cf.FontName));
      AppendWord(body, "\\fs", ScaledClamped(cf.FontSize, 2, 1, 3276));
      // The +1 skips the empty auto entry that opens \colortbl, so black is \cf1. The mask drops
      // the top byte, so colours that differ only there share one entry.
      AppendWord(body, "\\cf", IndexOf(colors, cf.Color & 0xFFFFFFu) + 1);
      if (cf.Bold) body += "\\b";
      if (cf.Italic) body += "\\i";
      if (cf.Underline) body += "\\ul";
      body += ' ';
      AppendEscapedText(body, run.Text);
      // The paragraph mark sits inside the last run so that an empty line keeps its format.
      if (i + 1 == count) body += "\\par";
      body += '}';
    }
    body += "\r\n";
  }

  // Written after the body, once the font and colour tables are complete.
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\r\n{\\fonttbl";
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
    // false keeps tab and newline in font names as hex escapes rather than \tab and \line.
    AppendEscapedText(out, fonts[i], false);
    out += ";}";
  }
  out += "}\r\n{\\colortbl ;";
  // The low byte is red, the next green, then blue: 0x0000FF gives \red255\green0\blue0.
  for (std::uint32_t color : colors) {
    out += "\\red" + std::to_string(color & 0xFF) + "\\green" + std::to_string((color >> 8) & 0xFF) +
           "\\blue" + std::to_string((color >> 16) & 0xFF) + ";";
  }
  out += "}\r\n\\viewkind4\\uc1\r\n";
  out += body;
  out += "}\r\n";
  return out;
}

}  // namespace vardelo
