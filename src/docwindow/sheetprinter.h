#pragma once

#include <vector>

#include <QStringList>

#include "docwindow/printpagination.h"

class QFont;
class QPrinter;

namespace vardelo {

// Prints `sheets` of `lines` as plain text in `font` on `printer`: a line's top at its slot x
// `lineHeight`, its left edge at 250 dots; under each sheet's text a rule and the centred
// "Page %d" footer. Nothing is printed for no sheets. False when the print job could not start.
bool PrintSheets(QPrinter& printer, const QStringList& lines, const QFont& font, int lineHeight,
                 const std::vector<TPrintSheet>& sheets);

// False when a job would go nowhere: without an installed printer the print system writes a PDF
// file, and none was chosen.
bool PrinterReady(const QPrinter& printer);

}  // namespace vardelo
