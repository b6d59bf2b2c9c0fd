// The retrieval reply extraction over arbitrary server replies, for every service and database:
// a record is text of the reply, and a reply without one gives the not-found text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "retrieve/replyextraction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  using vardelo::retrieve::TDatabase;
  using vardelo::retrieve::TService;
  const TService service = (data[0] & 1) != 0 ? TService::Classic : TService::Current;
  const TDatabase database = (data[0] & 2) != 0 ? TDatabase::EMBL : TDatabase::GenBank;
  const std::string_view reply(reinterpret_cast<const char*>(data + 1), size - 1);
  constexpr std::string_view kAccession = "X12345";
  const auto extraction = vardelo::retrieve::ExtractReply(service, database, reply, kAccession);
  if (extraction.Found ? extraction.Text.size() > reply.size()
                       : extraction.Text != vardelo::retrieve::NotFoundText(kAccession)) {
    std::abort();
  }
  return 0;
}
