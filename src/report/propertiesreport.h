#pragma once

#include <cstdint>
#include <string>

#include "core/analysismethods.h"
#include "report/resultsreport.h"
#include "richtext/richdocument.h"

namespace vardelo {

class TPrimerMolInfo;

// What the properties reports need of a document, copied once: the reports describe the document as
// it was when the window opened.
struct TPropertiesSnapshot {
  std::int32_t DNAConc = 0;
  std::int32_t NaConc = 0;
  TTmMethod TmMethod = TTmMethod::NearestNeighbour;
  TTmConditions TmConditions;
  std::int32_t Temperature = 0;
  int BasesFromEnd = 0;
  std::string FileName;  // file system bytes
  std::string Sequence;
  std::string UpperPrimer;
  std::int32_t UpperLength = 0;
  std::int32_t UpperPos = 0;
  std::string LowerPrimer;  // on the complement, read 3'->5'
  std::string LowerPrimer53;
  std::int32_t LowerLength = 0;
  std::int32_t LowerPos = 0;
  std::int32_t ProductLength = 0;
  // A primer that does not lie on the sequence.
  bool Custom = false;

  static TPropertiesSnapshot Of(const TPrimerMolInfo& document);
};

enum class TPropertiesTab { UpperPrimer = 0, LowerPrimer = 1, PCR = 2, Sequence = 3 };

// A tab whose data is missing is hidden, and its report is never built.
bool PropertiesTabShown(const TPropertiesSnapshot& snapshot, TPropertiesTab tab);

// One tab's report: the grey header (title, version, date), then the tab's lines, 10 pt with a
// 10 pt first-line indent; numbers with `header.DecimalSeparator`. A primer or product without A,
// C, G or T has no concentration figures: they read "n/a".
TRichDocument BuildPropertiesReport(const TPropertiesSnapshot& snapshot, TPropertiesTab tab,
                                    const TResultsHeader& header);

}  // namespace vardelo
