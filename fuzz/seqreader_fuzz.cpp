// One sequence reader over arbitrary file contents; VARDELO_FUZZ_READER names it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "document/seqio.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = vardelo::fuzz::WriteInput("input", data, size);
  vardelo::TSeqRecord record;
  record.sequence = "left over";
  std::string error;
  vardelo::VARDELO_FUZZ_READER(path, record, &error);
  // The reader hands over text of the file only, and an existing regular file always loads.
  if (record.sequence.size() > size || !error.empty()) std::abort();
  return 0;
}
