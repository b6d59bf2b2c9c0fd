#pragma once

#include <string>
#include <string_view>

#include "retrieve/retrieverequest.h"

namespace vardelo::retrieve {

// What a reply yields: the text to show and whether it holds a record.
struct TExtraction {
  bool Found = false;
  std::string Text;
};

// "\r\n       No [ACCESSION] sequence was found!"
std::string NotFoundText(std::string_view accession);

// The classic query service: the text between the first "<pre>" and the first "</pre>", hyperlink
// tags removed (their text stays); no such section is not found.
TExtraction ExtractGenBankReply(std::string_view reply, std::string_view accession);

// The classic EMBL service and both current services: a non-empty reply is the record, unchanged.
TExtraction CheckPlainReply(std::string_view reply, std::string_view accession);

TExtraction ExtractReply(TService service, TDatabase database, std::string_view reply,
                         std::string_view accession);

// Whether an HTTP error status is how the service says it holds no such accession. Today's GenBank
// service (efetch) answers 400; today's EMBL service answers 404, or 400 for an accession it cannot
// parse. The classic services say "not found" in an ordinary page, so every error status there, and
// every other status anywhere (429, 5xx, ...), is a failure.
bool MeansNotFound(TService service, TDatabase database, long status);

}  // namespace vardelo::retrieve
