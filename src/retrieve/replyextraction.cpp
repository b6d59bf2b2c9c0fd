#include "retrieve/replyextraction.h"

namespace vardelo::retrieve {

namespace {

constexpr std::string_view kLinkStart = "<a href";
constexpr std::string_view kLinkEnd = "</a>";

void RemoveLinks(std::string& text) {
  while (text.find(kLinkStart) != std::string::npos && text.find(kLinkEnd) != std::string::npos) {
    const auto start = text.find(kLinkStart);
    const auto close = text.find('>', start);
    if (close != std::string::npos) text.erase(start, close - start + 1);
    // An "<a href" without ">" stays; its "</a>" still goes, so the loop ends.
    if (const auto end = text.find(kLinkEnd); end != std::string::npos) text.erase(end, kLinkEnd.size());
  }
}

}  // namespace

std::string NotFoundText(std::string_view accession) {
  return "\r\n       No [" + std::string(accession) + "] sequence was found!";
}

TExtraction ExtractGenBankReply(std::string_view reply, std::string_view accession) {
  constexpr std::string_view kPre = "<pre>";
  const auto s = reply.find(kPre);
  const auto e = reply.find("</pre>");
  if (s == std::string_view::npos || e == std::string_view::npos || s >= e)
    return {false, NotFoundText(accession)};
  std::string text(reply.substr(s + kPre.size(), e - s - kPre.size()));
  RemoveLinks(text);
  return {true, std::move(text)};
}

TExtraction CheckPlainReply(std::string_view reply, std::string_view accession) {
  if (reply.empty()) return {false, NotFoundText(accession)};
  return {true, std::string(reply)};
}

TExtraction ExtractReply(TService service, TDatabase database, std::string_view reply,
                         std::string_view accession) {
  if (service == TService::Classic && database == TDatabase::GenBank)
    return ExtractGenBankReply(reply, accession);
  return CheckPlainReply(reply, accession);
}

bool MeansNotFound(TService service, TDatabase database, long status) {
  if (service == TService::Classic) return false;
  if (database == TDatabase::GenBank) return status == 400;
  return status == 404 || status == 400;
}

}  // namespace vardelo::retrieve
