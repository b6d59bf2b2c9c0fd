#include "docwindow/richtextedit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace vardelo {

namespace {

// Indents are kept in points; the text layout works in screen pixels.
double PixelsPerPoint() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return (screen ? screen->logicalDotsPerInchX() : 96.0) / 72.0;
}

QColor ToQColor(std::uint32_t color) {
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

std::uint32_t FromQColor(const QColor& color) {
  return std::uint32_t(color.red()) | (std::uint32_t(color.green()) << 8) |
         (std::uint32_t(color.blue()) << 16);
}

QTextCharFormat ToCharFormat(const TCharFormat& format) {
  QTextCharFormat result;
  result.setFontFamilies({QString::fromLatin1(format.FontName.c_str())});
  result.setFontPointSize(format.FontSize);
  result.setFontWeight(format.Bold ? QFont::Bold : QFont::Normal);
  result.setFontItalic(format.Italic);
  result.setFontUnderline(format.Underline);
  result.setForeground(ToQColor(format.Color));
  return result;
}

TCharFormat FromCharFormat(const QTextCharFormat& format, const QFont& defaultFont) {
  TCharFormat result;
  const QStringList families = format.fontFamilies().toStringList();
  result.FontName = (families.isEmpty() ? defaultFont.family() : families.first()).toLatin1().toStdString();
  result.FontSize = format.fontPointSize() > 0 ? format.fontPointSize() : defaultFont.pointSizeF();
  result.Bold = format.fontWeight() >= QFont::DemiBold;
  result.Italic = format.fontItalic();
  result.Underline = format.fontUnderline();
  result.Color =
      format.foreground().style() == Qt::NoBrush ? kColorBlack : FromQColor(format.foreground().color());
  return result;
}

Qt::Alignment ToAlignment(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::Center:
      return Qt::AlignHCenter;
    case TAlignment::Right:
      return Qt::AlignRight;
    case TAlignment::Justify:
      return Qt::AlignJustify;
    case TAlignment::Left:
      break;
  }
  return Qt::AlignLeft;
}

TAlignment FromAlignment(Qt::Alignment alignment) {
  if (alignment & Qt::AlignHCenter) return TAlignment::Center;
  if (alignment & Qt::AlignRight) return TAlignment::Right;
  if (alignment & Qt::AlignJustify) return TAlignment::Justify;
  return TAlignment::Left;
}

QTextBlockFormat ToBlockFormat(const TParagraphFormat& format, double scale) {
  QTextBlockFormat result;
  result.setAlignment(ToAlignment(format.Alignment));
  result.setTextIndent(format.FirstIndent * scale);
  result.setLeftMargin(format.LeftIndent * scale);
  result.setRightMargin(format.RightIndent * scale);
  return result;
}

TParagraphFormat FromBlockFormat(const QTextBlockFormat& format, double scale) {
  TParagraphFormat result;
  result.Alignment = FromAlignment(format.alignment());
  result.FirstIndent = format.textIndent() / scale;
  result.LeftIndent = format.leftMargin() / scale;
  result.RightIndent = format.rightMargin() / scale;
  return result;
}

std::string ToLatin1(const QString& text) {
  std::string bytes;
  bytes.reserve(std::size_t(text.size()));
  for (const QChar c : text) {
    if (c == QChar::ObjectReplacementCharacter) continue;  // pasted pictures
    bytes += c.unicode() < 256 ? char(c.unicode()) : '?';
  }
  return bytes;
}

}  // namespace

void ShowRichDocument(QTextDocument& target, const TRichDocument& source) {
  const double scale = PixelsPerPoint();
  target.setUndoRedoEnabled(false);
  target.clear();
  QTextCursor cursor(&target);
  bool first = true;
  for (const TParagraph& paragraph : source.Paragraphs) {
    const QTextCharFormat lineFormat =
        ToCharFormat(paragraph.Runs.empty() ? TCharFormat{} : paragraph.Runs.front().Format);
    if (first) {
      cursor.setBlockFormat(ToBlockFormat(paragraph.Format, scale));
      cursor.setBlockCharFormat(lineFormat);
    } else {
      cursor.insertBlock(ToBlockFormat(paragraph.Format, scale), lineFormat);
    }
    first = false;
    for (const TTextRun& run : paragraph.Runs) {
      cursor.insertText(QString::fromLatin1(run.Text.data(), qsizetype(run.Text.size())),
                        ToCharFormat(run.Format));
    }
  }
  target.setUndoRedoEnabled(true);
}

TRichDocument ReadRichDocument(const QTextDocument& source) {
  const double scale = PixelsPerPoint();
  const QFont defaultFont = source.defaultFont();
  TRichDocument result;
  for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
    TParagraph paragraph;
    paragraph.Format = FromBlockFormat(block.blockFormat(), scale);
    const auto addParagraph = [&] {
      if (paragraph.Runs.empty())
        paragraph.Runs.push_back({"", FromCharFormat(block.charFormat(), defaultFont)});
      result.Paragraphs.push_back(paragraph);
      paragraph.Runs.clear();
    };
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const TCharFormat format = FromCharFormat(fragment.charFormat(), defaultFont);
      // A soft line break (Shift+Enter) starts a line of its own in the file.
      const QStringList pieces = fragment.text().split(QChar::LineSeparator);
      for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) addParagraph();
        std::string text = ToLatin1(pieces[i]);
        if (text.empty()) continue;
        if (!paragraph.Runs.empty() && paragraph.Runs.back().Format == format)
          paragraph.Runs.back().Text += text;
        else
          paragraph.Runs.push_back({std::move(text), format});
      }
    }
    addParagraph();
  }
  return result;
}

}  // namespace vardelo
