#include "docwindow/resultsreport.h"

#include "document/primermolinfo.h"
#include "richtext/richtextfile.h"

namespace vardelo {

TRichDocument BuildResults(const TPrimerMolInfo&, const TResultsHeader&) { return {}; }

void WriteResults(const std::string& fileName, const TPrimerMolInfo& document, const TResultsHeader& header) {
  SaveRichTextFile(fileName, BuildResults(document, header));
}

}  // namespace vardelo
