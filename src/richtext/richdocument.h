#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vardelo {

// Colours are 0x00BBGGRR, as in the settings files.
inline constexpr std::uint32_t kColorBlack = 0x000000;
inline constexpr std::uint32_t kColorGrey = 0x808080;

inline constexpr std::string_view kDefaultFontName = "Courier New";
inline constexpr double kDefaultFontSize = 10.0;

struct TCharFormat {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  std::uint32_t Color = kColorBlack;
  std::string FontName{kDefaultFontName};
  double FontSize = kDefaultFontSize;  // points; RTF keeps half points

  bool operator==(const TCharFormat&) const = default;
};

enum class TAlignment { Left, Center, Right, Justify };

// Indents in points (RTF keeps twips, 1/20 point); the first-line indent is relative to the left one.
struct TParagraphFormat {
  TAlignment Alignment = TAlignment::Left;
  double FirstIndent = 0.0;
  double LeftIndent = 0.0;
  double RightIndent = 0.0;

  bool operator==(const TParagraphFormat&) const = default;
};

// Text is Windows-1252 bytes without line breaks.
struct TTextRun {
  std::string Text;
  TCharFormat Format;

  bool operator==(const TTextRun&) const = default;
};

// An empty line is one run with empty text: its format is the format of the line.
struct TParagraph {
  TParagraphFormat Format;
  std::vector<TTextRun> Runs;

  std::string Text() const;
  bool operator==(const TParagraph&) const = default;
};

struct TRichDocument {
  std::vector<TParagraph> Paragraphs;

  // Appends one line in one format (an empty `text` makes an empty line that keeps `format`).
  void AddLine(std::string text, const TCharFormat& format, const TParagraphFormat& paragraphFormat = {});
  bool Empty() const { return Paragraphs.empty(); }
  bool operator==(const TRichDocument&) const = default;
};

}  // namespace vardelo
