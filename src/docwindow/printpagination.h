#pragma once

#include <vector>

namespace vardelo {

// Which lines a print job takes: every line, a range of pages (1-based, inclusive) as the print
// dialog numbers them, or the lines FirstLine..LastLine (0-based, inclusive) of a selection.
struct TPrintRange {
  enum class TKind { AllPages, PageRange, Selection };
  TKind Kind = TKind::AllPages;
  int FromPage = 1;
  int ToPage = 1;
  int FirstLine = 0;
  int LastLine = 0;
};

// A line's place on its sheet: its top is at Slot x line height.
struct TPrintedLine {
  int Index = 0;
  int Slot = 0;

  bool operator==(const TPrintedLine&) const = default;
};

// One printed sheet: its lines and the number its "Page %d" footer shows.
struct TPrintSheet {
  int PageNumber = 1;
  std::vector<TPrintedLine> Lines;
};

// The line height in printer dots of a `pointSize` font at `dotsPerInch`: the font's height plus
// two 20 % steps of leading.
int PrintLineHeight(int pointSize, int dotsPerInch);

// The lines-per-page figure L of a printable height; a sheet holds L - 3 lines (slots 3..L-1), the
// rest is top margin and footer band.
int PrintLinesPerPage(int printableHeight, int lineHeight);
int LinesPerSheet(int linesPerPage);

// The number of sheets printing every one of `lineCount` lines gives; the print dialog offers
// exactly these pages, so a page number names the sheet that a full print would show under it.
int PrintPageCount(int lineCount, int linesPerPage);

// The sheets of a print job. Every sheet but the last is full, none is empty, and a page range
// prints its sheets as a full print would, with their own page numbers; a selection starts at
// page 1. No lines to print give no sheets.
std::vector<TPrintSheet> PaginateLines(int lineCount, int linesPerPage, const TPrintRange& range);

}  // namespace vardelo
