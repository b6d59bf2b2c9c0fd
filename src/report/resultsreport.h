#pragma once

#include <string>

#include "richtext/richdocument.h"

namespace vardelo {

class TPrimerMolInfo;

// What the report's header and numbers need from outside the document.
struct TResultsHeader {
  std::string Title = "Vardelo";
  std::string Version;  // the application version
  std::string Date;     // today in the user's short date format
  char DecimalSeparator = '.';
};

// The results report of `document`: header, sequence, primers, pair and product, and the dimer and
// loop reports, in Courier New 10 pt indented by 20 pt; texts are Latin-1 bytes. A custom primer's
// position reads "FIXED".
TRichDocument BuildResults(const TPrimerMolInfo& document, const TResultsHeader& header);

// Writes the report to `fileName`: RTF when the name ends in exactly ".rtf", else plain text with
// CR LF. An existing file is replaced only when the new one is complete. Throws TFileError with the
// path and the reason; the document is never changed.
void WriteResults(const std::string& fileName, const TPrimerMolInfo& document, const TResultsHeader& header);

}  // namespace vardelo
