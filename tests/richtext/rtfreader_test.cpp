#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "richtext/rtf.h"

namespace vardelo {
namespace {

std::vector<std::string> Lines(const TRichDocument& document) {
  std::vector<std::string> lines;
  for (const TParagraph& paragraph : document.Paragraphs) lines.push_back(paragraph.Text());
  return lines;
}

// What a word processor writes around the same content: generator, style sheet, info, \plain,
// Unicode with fallback, a colour table without the automatic entry.
constexpr const char* kWordProcessorFile =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Courier "
    "New;}{\\f1\\fswiss\\fprq2{\\*\\panose 020b0604020202020204}Arial;}}\r\n"
    "{\\colortbl\\red0\\green0\\blue0;\\red128\\green128\\blue128;}\r\n"
    "{\\*\\generator Riched20 10.0.19041}{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}\\viewkind4\\uc1 \r\n"
    "\\pard\\fi400\\cf1\\b\\f0\\fs20 Vardelo - 1.1.2\\par\r\n"
    "\\cf0\\ul Sequence\\ulnone\\b0\\par\r\n"
    "\\pard\\qc\\li720 plain {\\i\\f1\\fs24 italic} \\u8364?uro\\tab x\\par\r\n"
    "\\unknownword42 kept {\\unknowngroup text kept too}\\par\r\n"
    "last line without par}\r\n";

TEST(RtfReader, ReadsWordProcessorFile) {
  const TRichDocument document = ReadRtf(kWordProcessorFile);
  ASSERT_EQ(Lines(document), (std::vector<std::string>{"Vardelo - 1.1.2", "Sequence", "plain italic ?uro\tx",
                                                       "kept text kept too", "last line without par"}));
  const TParagraph& header = document.Paragraphs[0];
  EXPECT_EQ(header.Format.FirstIndent, 20);
  EXPECT_TRUE(header.Runs[0].Format.Bold);
  EXPECT_EQ(header.Runs[0].Format.Color, kColorGrey);
  EXPECT_EQ(header.Runs[0].Format.FontName, "Courier New");

  const TTextRun& heading = document.Paragraphs[1].Runs.at(0);
  EXPECT_TRUE(heading.Format.Bold && heading.Format.Underline);
  EXPECT_EQ(heading.Format.Color, kColorBlack);

  const TParagraph& mixed = document.Paragraphs[2];
  EXPECT_EQ(mixed.Format.Alignment, TAlignment::Center);
  EXPECT_EQ(mixed.Format.LeftIndent, 36);
  EXPECT_EQ(mixed.Format.FirstIndent, 0);  // \pard resets it
  ASSERT_EQ(mixed.Runs.size(), 3u);
  EXPECT_FALSE(mixed.Runs[0].Format.Bold);
  EXPECT_TRUE(mixed.Runs[1].Format.Italic);
  EXPECT_EQ(mixed.Runs[1].Format.FontName, "Arial");
  EXPECT_EQ(mixed.Runs[1].Format.FontSize, 12);
  EXPECT_EQ(mixed.Runs[2].Format.FontSize, 10);
}

TEST(RtfReader, HandWrittenFragments) {
  const struct {
    const char* name;
    const char* rtf;
    std::vector<std::string> lines;
  } cases[] = {
      {"escapes", "{\\rtf1 a\\\\b\\{c\\}d\\'ba\\'B4\\~\\_\\-e\\par}", {"a\\b{c}d\xBA\xB4\xA0-e"}},
      {"control word ends at a blank, a digit or a symbol", "{\\rtf1\\b  x\\b0\\i0y\\par}", {" xy"}},
      {"escaped line break is a paragraph", "{\\rtf1 a\\\nb}", {"a", "b"}},
      {"bare line breaks are not text", "{\\rtf1 a\r\nb\\par}", {"ab"}},
      {"\\line and symbols", "{\\rtf1 a\\line b\\bullet\\emdash\\par}", {"a\nb\x95\x97"}},
      {"ignorable destination", "{\\rtf1 {\\*\\foo hidden {nested}}shown\\par}", {"shown"}},
      {"binary data is skipped", "{\\rtf1 {\\pict\\bin4 {}}x}y\\par}", {"y"}},
      {"\\bin in text", "{\\rtf1 a\\bin3 }}}b\\par}", {"ab"}},
      {"unicode skip counts a hex escape", "{\\rtf1\\uc1 \\u233\\'e9x\\uc0\\u-4000y\\par}", {"\xE9x?y"}},
      {"no rtf header at all", "just text", {"just text"}},
      {"empty", "", {}},
      {"paragraphs only", "{\\rtf1\\par\\par}", {"", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Lines(ReadRtf(c.rtf)), c.lines);
  }
}

// Malformed input must neither crash nor hang, and keeps the text it can.
TEST(RtfReader, MalformedInput) {
  const struct {
    const char* name;
    std::string rtf;
    std::vector<std::string> lines;
  } cases[] = {
      {"lone brace", "{", {}},
      {"unmatched closing braces", "}}}a}b", {"ab"}},
      {"truncated file", "{\\rtf1{\\fonttbl{\\f0 Cour", {}},
      {"missing final brace", "{\\rtf1 abc\\par", {"abc"}},
      {"trailing backslash", "abc\\", {"abc"}},
      {"broken hex escapes", "a\\'4\\'zzb\\'", {"azzb"}},
      {"huge parameters", "\\fs99999999999999999999\\fi-99999999999999999 a\\cf99999999999\\f-5 b", {"ab"}},
      {"negative and zero sizes", "\\fs-4 a\\fs0 b", {"ab"}},
      {"overlong control word", "\\" + std::string(100000, 'x') + " a", {"a"}},
      {"deep nesting", std::string(100000, '{') + "deep" + std::string(100000, '}') + "\\par", {"deep"}},
      {"unclosed deep nesting", std::string(100000, '{') + "\\b x", {"x"}},
      {"oversized \\bin", "a\\bin999999999999 b", {"a"}},
      {"colour table garbage", "{\\colortbl\\red999\\green-3;;;\\blue7}\\cf2 x", {"x"}},
      {"nul bytes", std::string("a\0b", 3), {std::string("a\0b", 3)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Lines(ReadRtf(c.rtf)), c.lines);
  }
  EXPECT_EQ(ReadRtf("\\fs-4 a\\fs0 b").Paragraphs.at(0).Runs.at(0).Format.FontSize, 10);
  EXPECT_EQ(ReadRtf("\\fs999999 a").Paragraphs.at(0).Runs.at(0).Format.FontSize, 1638);
  EXPECT_EQ(ReadRtf("{\\colortbl;\\red999;}\\cf1 a\\cf7 b").Paragraphs.at(0).Runs.at(0).Format.Color, 0xFFu);
}

// Whatever the reader makes of any input, the writer writes and the reader reads back unchanged.
TEST(RtfReader, FuzzedInputReadsStably) {
  const std::string seed = WriteRtf(ReadRtf(
      "{\\rtf1{\\fonttbl{\\f0 Courier New;}{\\f1 Ar\\'e9al;}}{\\colortbl;\\red128\\green128\\blue128;}"
      "\\pard\\fi400\\cf1\\b\\f1\\fs21 head\\'ba\\par\\pard\\qr\\li20\\ri-40\\ul\\i x\\tab y\\line z\\par"
      "\\plain{\\b0 \\par}\\u-200?end}"));
  const std::string alphabet = std::string("{}\\'*;0123456789-abfilrsuxpcdq \r\n\xBA") + '\0';
  std::mt19937 random(20240512);
  for (int iteration = 0; iteration < 3000; ++iteration) {
    std::string input = seed;
    const int mutations = 1 + int(random() % 8);
    for (int m = 0; m < mutations && !input.empty(); ++m) {
      const std::size_t at = random() % input.size();
      const char c = alphabet[random() % alphabet.size()];
      switch (random() % 3) {
        case 0:
          input[at] = c;
          break;
        case 1:
          input.insert(input.begin() + long(at), c);
          break;
        default:
          input.erase(at, 1 + random() % 6);
      }
    }
    const TRichDocument read = ReadRtf(input);
    for (const TParagraph& paragraph : read.Paragraphs) ASSERT_FALSE(paragraph.Runs.empty()) << input;
    ASSERT_EQ(ReadRtf(WriteRtf(read)), read) << input;
  }
}

}  // namespace
}  // namespace vardelo
