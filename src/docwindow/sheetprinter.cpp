/*
 * Draws paginated plain text on a printer. PrintSheets keeps one painter for the whole job, starts
 * a new page before each sheet after the first, draws each line in its slot's band and closes each
 * sheet with PrintFooter. PrinterReady tells beforehand whether a PDF job has a file to go to.
 */
#include "docwindow/sheetprinter.h"

#include <QPainter>
#include <QPrinter>

namespace vardelo {

namespace {

constexpr int kLeftEdge = 250;

// The footer band is the second line height from the bottom; the rule lies just above it.
void PrintFooter(QPainter& painter, int pageNumber, int lineHeight, int pageWidth, int pageHeight) {
  // With lineHeight 20 and pageHeight 1000, the footer text spans 960 to 980 and the rule lies at
  // 958.
  const int band = pageHeight - 2 * lineHeight;
  painter.drawText(QRect(lineHeight, band, pageWidth - lineHeight, lineHeight),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
                   QStringLiteral("Page %1").arg(pageNumber));
  painter.drawLine(0, band - 2, pageWidth, band - 2);
}

}  // namespace

bool PrintSheets(QPrinter& printer, const QStringList& lines, const QFont& font, int lineHeight,
                 const std::vector<TPrintSheet>& sheets) {
  if (sheets.empty()) return true;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  painter.setFont(font);
  const int width = printer.width();
  const int height = printer.height();
  bool first = true;
  for (const TPrintSheet& sheet : sheets) {
    // Because newPage comes before each later sheet, no blank page follows the last one; a refused
    // page ends the job with false.
    if (!first && !printer.newPage()) return false;
    first = false;
    for (const TPrintedLine& line : sheet.Lines) {
      painter.drawText(QRect(kLeftEdge, line.Slot * lineHeight, width - kLeftEdge, lineHeight),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextExpandTabs,
                       lines.value(line.Index));
    }
    PrintFooter(painter, sheet.PageNumber, lineHeight, width, height);
  }
  return painter.end();
}

bool PrinterReady(const QPrinter& printer) {
  return printer.outputFormat() != QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

}  // namespace vardelo
