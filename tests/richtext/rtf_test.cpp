#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "richtext/plaintext.h"
#include "richtext/rtf.h"

namespace vardelo {
namespace {

TCharFormat Format(bool bold, bool underline, std::uint32_t color = kColorBlack) {
  TCharFormat format;
  format.Bold = bold;
  format.Underline = underline;
  format.Color = color;
  return format;
}

const TParagraphFormat kReportIndent{TAlignment::Left, 20, 0, 0};

// The shape of the search log and the results report: grey bold header, bold underlined headings,
// styled empty lines, Windows-1252 bytes.
TRichDocument ReportLike() {
  TRichDocument document;
  const TCharFormat header = Format(true, false, kColorGrey);
  document.AddLine("", header, kReportIndent);
  document.AddLine("Vardelo - 1.1.2        01.02.2024", header, kReportIndent);
  document.AddLine("", header, kReportIndent);
  document.AddLine("Sequence", Format(true, true), kReportIndent);
  document.AddLine("", Format(true, true), kReportIndent);
  document.AddLine(
      "Tm (basic)   : 58.0 \xBA"
      "C",
      Format(false, false), kReportIndent);
  document.AddLine("Sequence     : 5\xB4-ACGT-3\xB4", Format(false, false), kReportIndent);
  document.AddLine("", Format(false, false), kReportIndent);
  return document;
}

TRichDocument MixedRuns() {
  TRichDocument document;
  TParagraph paragraph;
  paragraph.Format = {TAlignment::Center, -10.5, 36, 10};
  TCharFormat italic;
  italic.Italic = true;
  italic.FontName = "Arial";
  italic.FontSize = 10.5;
  italic.Color = 0x0000FF;
  TCharFormat big;
  big.FontName = "Times \xC9l\xE9gant";
  big.FontSize = 18;
  big.Bold = true;
  paragraph.Runs = {
      {"plain {braces} \\ back ", TCharFormat{}}, {"tab\there\nbreak", italic}, {" \x01\x7F\xFF ", big}};
  document.Paragraphs.push_back(paragraph);
  paragraph.Format = {TAlignment::Right, 0, 0, 0};
  paragraph.Runs = {{" leading and trailing blanks ", italic}};
  document.Paragraphs.push_back(paragraph);
  paragraph.Format = {TAlignment::Justify, 0, 0, 0};
  paragraph.Runs = {{"", big}};
  document.Paragraphs.push_back(paragraph);
  return document;
}

TEST(RtfRoundTrip, DocumentsReadBackEqual) {
  const struct {
    const char* name;
    TRichDocument document;
  } cases[] = {
      {"empty", TRichDocument{}},
      {"report", ReportLike()},
      {"mixed runs, fonts, sizes, colours, alignment", MixedRuns()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string rtf = WriteRtf(c.document);
    EXPECT_EQ(ReadRtf(rtf), c.document);
    // Writing what was read changes nothing either.
    EXPECT_EQ(WriteRtf(ReadRtf(rtf)), rtf);
  }
}

TEST(RtfWriter, EscapesBytesAndEndsLinesWithCrLf) {
  const std::string rtf = WriteRtf(ReportLike());
  EXPECT_TRUE(rtf.starts_with("{\\rtf1\\ansi\\ansicpg1252"));
  EXPECT_TRUE(rtf.ends_with("}\r\n"));
  EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil\\fcharset0 Courier New;}}"), std::string::npos);
  EXPECT_NE(rtf.find("\\red128\\green128\\blue128;"), std::string::npos);
  EXPECT_NE(rtf.find("58.0 \\'baC"), std::string::npos);
  EXPECT_NE(rtf.find("\\pard\\ql\\fi400\\li0\\ri0{\\f0\\fs20\\cf1\\b\\ul Sequence\\par}\r\n"),
            std::string::npos);
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    ASSERT_LT(static_cast<unsigned char>(rtf[i]), 0x80) << "raw byte at " << i;
    if (rtf[i] == '\n') {
      ASSERT_TRUE(i > 0 && rtf[i - 1] == '\r') << "bare LF at " << i;
    }
  }
  EXPECT_EQ(std::count(rtf.begin(), rtf.end(), '{') - std::count(rtf.begin(), rtf.end(), '}'), 0);
}

// A paragraph without runs must still become exactly one line.
TEST(RtfWriter, ParagraphWithoutRunsIsOneEmptyLine) {
  TRichDocument document;
  document.Paragraphs.resize(2);
  const TRichDocument read = ReadRtf(WriteRtf(document));
  ASSERT_EQ(read.Paragraphs.size(), 2u);
  EXPECT_EQ(read.Paragraphs[0].Runs, (std::vector<TTextRun>{{"", TCharFormat{}}}));
}

TEST(PlainText, WritesAndReadsLines) {
  EXPECT_EQ(WritePlainText(ReportLike()),
            "\r\nVardelo - 1.1.2        01.02.2024\r\n\r\nSequence\r\n\r\n"
            "Tm (basic)   : 58.0 \xBA"
            "C\r\nSequence     : 5\xB4-ACGT-3\xB4\r\n\r\n");
  EXPECT_EQ(WritePlainText(TRichDocument{}), "");

  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\rc\r\n\r\nd", {"a", "b", "c", "", "d"}},
      {"\r\n", {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TRichDocument document = ReadPlainText(c.text);
    std::vector<std::string> lines;
    for (const TParagraph& paragraph : document.Paragraphs) lines.push_back(paragraph.Text());
    EXPECT_EQ(lines, c.lines);
  }
}

}  // namespace
}  // namespace vardelo
