#pragma once

#include <atomic>
#include <string>

#include "retrieve/httptransport.h"
#include "retrieve/replyextraction.h"
#include "retrieve/retrieverequest.h"

namespace vardelo {

class IniFile;

namespace retrieve {

// The transfer limits of the Retrieve section of Config.ini.
THttpLimits ReadHttpLimits(const IniFile& config);

struct TRetrieveRequest {
  TDatabase Database = TDatabase::GenBank;
  TFormatKind Format = TFormatKind::Fasta;
  std::string Accession;  // trimmed
};

struct TRetrieveResult {
  enum class TOutcome { Found, NotFound, Failed, Aborted };
  TOutcome Outcome = TOutcome::Failed;
  // The record, or the not-found text; empty after a failure.
  std::string Text;
  // The reason of a failure, one line.
  std::string Error;
};

// Fetches one record. An accession that is not safe fails before anything is sent. An HTTP error
// status is not found only where MeansNotFound says so; any other fails with the status in Error.
TRetrieveResult Retrieve(const TServiceProfile& profile, const TRetrieveRequest& request,
                         const THttpLimits& limits, const THttpObserver& observer,
                         const std::atomic<bool>& abort);

// The accession with blanks around it removed.
std::string TrimAccession(std::string_view text);

}  // namespace retrieve
}  // namespace vardelo
