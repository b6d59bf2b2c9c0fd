#include "retrieve/retriever.h"

#include <algorithm>

#include "settings/inifile.h"
#include "settings/settingskeys.h"

namespace vardelo::retrieve {

THttpLimits ReadHttpLimits(const IniFile& config) {
  THttpLimits limits;
  limits.ConnectTimeoutSeconds = std::max(settings::Read(config, settings::kRetrieveConnectTimeout), 1);
  limits.StallTimeoutSeconds = std::max(settings::Read(config, settings::kRetrieveStallTimeout), 0);
  limits.TimeLimitSeconds = std::max(settings::Read(config, settings::kRetrieveTimeLimit), 0);
  return limits;
}

std::string TrimAccession(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

TRetrieveResult Retrieve(const TServiceProfile& profile, const TRetrieveRequest& request,
                         const THttpLimits& limits, const THttpObserver& observer,
                         const std::atomic<bool>& abort) {
  using TOutcome = TRetrieveResult::TOutcome;
  if (const std::string problem = AccessionProblem(request.Accession); !problem.empty())
    return {TOutcome::Failed, {}, problem};
  const std::string url = RequestUrl(profile, request.Database, request.Format, request.Accession);
  THttpResult reply = HttpGet(url, limits, observer, abort);
  switch (reply.Outcome) {
    case THttpResult::TOutcome::Aborted:
      return {TOutcome::Aborted, {}, reply.Error};
    case THttpResult::TOutcome::Failed:
      return {TOutcome::Failed, {}, reply.Error};
    case THttpResult::TOutcome::HttpError:
      if (!MeansNotFound(profile.Service, request.Database, reply.StatusCode))
        return {TOutcome::Failed, {}, reply.Error};
      return {TOutcome::NotFound, NotFoundText(request.Accession), {}};
    case THttpResult::TOutcome::Ok:
      break;
  }
  TExtraction extraction = ExtractReply(profile.Service, request.Database, reply.Body, request.Accession);
  return {extraction.Found ? TOutcome::Found : TOutcome::NotFound, std::move(extraction.Text), {}};
}

}  // namespace vardelo::retrieve
