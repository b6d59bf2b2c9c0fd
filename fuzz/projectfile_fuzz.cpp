// The project file reader over arbitrary file contents.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "document/projectfile.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = vardelo::fuzz::WriteInput("input.vdp", data, size);
  vardelo::TSeqRecord sequence;
  vardelo::TPrimerRecord upper;
  vardelo::TPrimerRecord lower;
  vardelo::ReadProjectFile(path, sequence, upper, lower);
  if (sequence.fileName != path || upper.reversed.size() != upper.sequence.size() ||
      lower.reversed.size() != lower.sequence.size()) {
    std::abort();
  }
  return 0;
}
