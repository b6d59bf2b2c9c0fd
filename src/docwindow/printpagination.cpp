/*
 * Lays printed lines out on sheets. It works out a line height in dots from the font size, then
 * the lines per page that this height allows. PaginateLines puts each sheet's lines in consecutive
 * slots from slot 3 on. PrintPageCount and PaginateLines both use LinesPerSheet, so the page
 * numbers of a range match those of a full print.
 */
#include "docwindow/printpagination.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vardelo {

namespace {

constexpr int kFirstSlot = 3;

}  // namespace

int PrintLineHeight(int pointSize, int dotsPerInch) {
  // Points are 1/72 inch: 10 pt at 600 dpi gives 83 dots, then 83 + 16 = 99 and 99 + 19 = 118,
  // with the integer division rounding each step down.
  int height = static_cast<int>(std::lround(std::fabs(pointSize * static_cast<double>(dotsPerInch) / 72.0)));
  for (int step = 0; step < 2; ++step) height += (2 * height) / 10;
  return height;
}

int PrintLinesPerPage(int printableHeight, int lineHeight) {
  return lineHeight > 0 ? printableHeight / lineHeight - 4 : 0;
}

// A page too small for the margins still takes one line per sheet.
int LinesPerSheet(int linesPerPage) { return std::max(linesPerPage - kFirstSlot, 1); }

int PrintPageCount(int lineCount, int linesPerPage) {
  const int perSheet = LinesPerSheet(linesPerPage);
  return (std::max(lineCount, 0) + perSheet - 1) / perSheet;
}

std::vector<TPrintSheet> PaginateLines(int lineCount, int linesPerPage, const TPrintRange& range) {
  const int perSheet = LinesPerSheet(linesPerPage);
  int first = 0;
  int last = lineCount - 1;
  int firstPage = 1;
  switch (range.Kind) {
    case TPrintRange::TKind::AllPages:
      break;
    case TPrintRange::TKind::PageRange:
      firstPage = std::max(range.FromPage, 1);
      first = (firstPage - 1) * perSheet;
      last = std::min(last, std::max(range.ToPage, 0) * perSheet - 1);
      break;
    case TPrintRange::TKind::Selection:
      first = std::max(range.FirstLine, 0);
      last = std::min(last, range.LastLine);
      break;
  }
  std::vector<TPrintSheet> sheets;
  for (int index = first; index <= last; ++index) {
    // Every perSheet lines from the first printed one a new sheet starts, numbered on from
    // firstPage.
    const int onSheet = (index - first) % perSheet;
    if (onSheet == 0) sheets.push_back({firstPage + static_cast<int>(sheets.size()), {}});
    sheets.back().Lines.push_back({index, kFirstSlot + onSheet});
  }
  return sheets;
}

}  // namespace vardelo
