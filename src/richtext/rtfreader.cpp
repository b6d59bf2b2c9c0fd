#include "richtext/rtf.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vardelo {
namespace {

enum class TDestination { Text, FontTable, ColorTable, Skip };

struct TGroupState {
  TCharFormat Char;
  TParagraphFormat Para;
  TDestination Destination = TDestination::Text;
  int UnicodeSkip = 1;
};

// Destinations whose content is never document text.
constexpr std::array<std::string_view, 30> kSkippedDestinations{
    "info",         "stylesheet", "pict",      "header",
    "headerl",      "headerr",    "headerf",   "footer",
    "footerl",      "footerr",    "footerf",   "footnote",
    "object",       "fldinst",    "listtable", "listoverridetable",
    "revtbl",       "rsidtbl",    "themedata", "colorschememapping",
    "latentstyles", "datastore",  "xmlnstbl",  "filetbl",
    "generator",    "pgdsctbl",   "mmathPr",   "nonshppict",
    "shppict",      "bkmkstart"};

// Deep nesting is legal but pointless; beyond this the groups are counted, not stacked.
constexpr std::size_t kMaxDepth = 512;

class TRtfReader {
 public:
  explicit TRtfReader(std::string_view in) : m_in(in) {}

  TRichDocument Read() {
    while (m_pos < m_in.size()) {
      const char c = m_in[m_pos++];
      switch (c) {
        case '{':
          OpenGroup();
          break;
        case '}':
          CloseGroup();
          break;
        case '\\':
          ControlSequence();
          break;
        case '\r':
        case '\n':
          break;
        default:
          Character(c);
      }
    }
    FlushRun();
    if (!m_paragraph.Runs.empty()) {
      m_paragraph.Format = m_state.Para;
      m_document.Paragraphs.push_back(std::move(m_paragraph));
    }
    return std::move(m_document);
  }

 private:
  void OpenGroup() {
    m_pendingSkip = 0;
    if (m_stack.size() >= kMaxDepth) {
      ++m_overflowDepth;
      return;
    }
    m_stack.push_back(m_state);
  }

  void CloseGroup() {
    m_pendingSkip = 0;
    if (m_overflowDepth > 0) {
      --m_overflowDepth;
      return;
    }
    if (m_stack.empty()) return;  // an unmatched '}' is ignored
    if (m_state.Destination == TDestination::FontTable) EndFontEntry();
    m_state = std::move(m_stack.back());
    m_formatTouched = true;
    m_stack.pop_back();
  }

  void ControlSequence() {
    if (m_pos >= m_in.size()) return;
    const char c = m_in[m_pos];
    if (IsLetter(c)) {
      ControlWord();
      return;
    }
    ++m_pos;
    switch (c) {
      case '\\':
      case '{':
      case '}':
        Character(c);
        break;
      case '\'':
        HexByte();
        break;
      case '~':
        Character('\xA0');
        break;
      case '_':
        Character('-');
        break;
      case '*':
        m_state.Destination = TDestination::Skip;
        break;
      case '\r':
      case '\n':
        Paragraph();
        break;
      default:
        break;  // \- and other control symbols carry no text
    }
  }

  void HexByte() {
    int value = 0;
    for (int digits = 0; digits < 2; ++digits) {
      const int digit = m_pos < m_in.size() ? HexValue(m_in[m_pos]) : -1;
      if (digit < 0) return;  // a broken escape yields nothing
      value = value * 16 + digit;
      ++m_pos;
    }
    Character(static_cast<char>(value));
  }

  void ControlWord() {
    const std::size_t start = m_pos;
    while (m_pos < m_in.size() && IsLetter(m_in[m_pos])) ++m_pos;
    const std::string_view word = m_in.substr(start, std::min<std::size_t>(m_pos - start, 32));
    bool negative = false;
    if (m_pos + 1 < m_in.size() && m_in[m_pos] == '-' && IsDigit(m_in[m_pos + 1])) {
      negative = true;
      ++m_pos;
    }
    bool hasParameter = false;
    long long parameter = 0;
    while (m_pos < m_in.size() && IsDigit(m_in[m_pos])) {
      hasParameter = true;
      if (parameter < 1'000'000'000) parameter = parameter * 10 + (m_in[m_pos] - '0');
      ++m_pos;
    }
    if (negative) parameter = -parameter;
    if (m_pos < m_in.size() && m_in[m_pos] == ' ') ++m_pos;
    Apply(word, hasParameter, parameter);
  }

  void Apply(std::string_view word, bool hasParameter, long long parameter) {
    m_formatTouched = true;
    TCharFormat& cf = m_state.Char;
    TParagraphFormat& pf = m_state.Para;
    const bool on = !hasParameter || parameter != 0;
    if (m_state.Destination == TDestination::Skip) {
      if (word == "bin") SkipBinary(parameter);
      return;
    }
    if (m_state.Destination == TDestination::ColorTable) {
      const auto component = static_cast<std::uint32_t>(std::clamp<long long>(parameter, 0, 255));
      if (word == "red") m_color = (m_color & ~0x0000FFu) | component;
      if (word == "green") m_color = (m_color & ~0x00FF00u) | component << 8;
      if (word == "blue") m_color = (m_color & ~0xFF0000u) | component << 16;
      return;
    }
    if (m_state.Destination == TDestination::FontTable) {
      if (word == "f") {
        EndFontEntry();
        m_fontIndex = parameter;
      } else if (IsSkippedDestination(word) || word == "panose" || word == "falt") {
        m_state.Destination = TDestination::Skip;
      }
      return;
    }
    if (word == "par") {
      Paragraph();
    } else if (word == "line") {
      Character('\n');
    } else if (word == "tab") {
      Character('\t');
    } else if (word == "b") {
      cf.Bold = on;
    } else if (word == "i") {
      cf.Italic = on;
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash") {
      cf.Underline = on;
    } else if (word == "ulnone") {
      cf.Underline = false;
    } else if (word == "cf") {
      cf.Color =
          parameter >= 0 && std::size_t(parameter) < m_colors.size() ? m_colors[parameter] : kColorBlack;
    } else if (word == "f") {
      cf.FontName = FontName(parameter);
    } else if (word == "fs") {
      if (parameter > 0) cf.FontSize = double(std::min<long long>(parameter, 3276)) / 2;
    } else if (word == "plain") {
      cf = TCharFormat{};
      cf.FontName = FontName(m_defaultFont);
    } else if (word == "deff") {
      m_defaultFont = parameter;
    } else if (word == "pard") {
      pf = TParagraphFormat{};
    } else if (word == "ql") {
      pf.Alignment = TAlignment::Left;
    } else if (word == "qc") {
      pf.Alignment = TAlignment::Center;
    } else if (word == "qr") {
      pf.Alignment = TAlignment::Right;
    } else if (word == "qj") {
      pf.Alignment = TAlignment::Justify;
    } else if (word == "fi") {
      pf.FirstIndent = Twips(parameter);
    } else if (word == "li") {
      pf.LeftIndent = Twips(parameter);
    } else if (word == "ri") {
      pf.RightIndent = Twips(parameter);
    } else if (word == "uc") {
      m_state.UnicodeSkip = int(std::clamp<long long>(parameter, 0, 8));
    } else if (word == "u") {
      const long long code = parameter < 0 ? parameter + 65536 : parameter;
      Character(code >= 0 && code < 256 ? static_cast<char>(code) : '?');
      m_pendingSkip = m_state.UnicodeSkip;
    } else if (word == "bin") {
      SkipBinary(parameter);
    } else if (word == "fonttbl") {
      m_state.Destination = TDestination::FontTable;
      m_fontIndex = -1;
      m_fontName.clear();
    } else if (word == "colortbl") {
      m_state.Destination = TDestination::ColorTable;
      m_colors.clear();
      m_color = kColorBlack;
    } else if (IsSkippedDestination(word)) {
      m_state.Destination = TDestination::Skip;
    } else if (const char symbol = SymbolByte(word); symbol != 0) {
      Character(symbol);
    }
  }

  void Character(char c) {
    switch (m_state.Destination) {
      case TDestination::Text:
        if (m_pendingSkip > 0) {
          --m_pendingSkip;
          return;
        }
        if (m_formatTouched) {
          if (!m_runText.empty() && !(m_runFormat == m_state.Char)) FlushRun();
          m_formatTouched = false;
        }
        if (m_runText.empty()) m_runFormat = m_state.Char;
        m_runText += c;
        break;
      case TDestination::FontTable:
        if (c == ';')
          EndFontEntry();
        else
          m_fontName += c;
        break;
      case TDestination::ColorTable:
        if (c == ';') {
          // An entry without components is the automatic colour, shown black.
          m_colors.push_back(m_color);
          m_color = kColorBlack;
        }
        break;
      case TDestination::Skip:
        break;
    }
  }

  void Paragraph() {
    if (m_state.Destination != TDestination::Text) return;
    FlushRun();
    if (m_paragraph.Runs.empty()) m_paragraph.Runs.push_back(TTextRun{"", m_state.Char});
    m_paragraph.Format = m_state.Para;
    m_document.Paragraphs.push_back(std::move(m_paragraph));
    m_paragraph = TParagraph{};
  }

  void FlushRun() {
    if (m_runText.empty()) return;
    m_paragraph.Runs.push_back(TTextRun{std::move(m_runText), m_runFormat});
    m_runText.clear();
  }

  void EndFontEntry() {
    if (m_fontIndex >= 0) m_fonts[m_fontIndex] = m_fontName;
    m_fontIndex = -1;
    m_fontName.clear();
  }

  std::string FontName(long long index) const {
    if (auto it = m_fonts.find(index); it != m_fonts.end()) return it->second;
    if (auto it = m_fonts.find(m_defaultFont); it != m_fonts.end()) return it->second;
    return std::string(kDefaultFontName);
  }

  void SkipBinary(long long count) {
    if (count <= 0) return;
    m_pos += std::min<std::size_t>(std::size_t(count), m_in.size() - m_pos);
  }

  static double Twips(long long value) { return double(std::clamp<long long>(value, -31680, 31680)) / 20; }

  static bool IsSkippedDestination(std::string_view word) {
    return std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), word) !=
           kSkippedDestinations.end();
  }

  // Windows-1252 bytes of the named typographic symbols.
  static char SymbolByte(std::string_view word) {
    if (word == "bullet") return '\x95';
    if (word == "lquote") return '\x91';
    if (word == "rquote") return '\x92';
    if (word == "ldblquote") return '\x93';
    if (word == "rdblquote") return '\x94';
    if (word == "endash") return '\x96';
    if (word == "emdash") return '\x97';
    return 0;
  }

  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  std::string_view m_in;
  std::size_t m_pos = 0;
  TGroupState m_state;
  std::vector<TGroupState> m_stack;
  std::size_t m_overflowDepth = 0;
  int m_pendingSkip = 0;

  std::map<long long, std::string> m_fonts;
  long long m_defaultFont = 0;
  long long m_fontIndex = -1;
  std::string m_fontName;

  std::vector<std::uint32_t> m_colors;
  std::uint32_t m_color = kColorBlack;

  TRichDocument m_document;
  TParagraph m_paragraph;
  std::string m_runText;
  TCharFormat m_runFormat;
  // Set when the format may have changed since the last character, so most characters skip the
  // comparison.
  bool m_formatTouched = true;
};

}  // namespace

TRichDocument ReadRtf(std::string_view rtf) { return TRtfReader(rtf).Read(); }

}  // namespace vardelo
