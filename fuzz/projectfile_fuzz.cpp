// The project file reader over arbitrary file contents, the primer set section included.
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
  vardelo::TPrimerSet set;
  try {
    vardelo::ReadProjectFile(path, sequence, upper, lower, set);
  } catch (const vardelo::TFileError& error) {
    // The one documented failure: a set row that cannot be read, named in the message.
    if (error.Path() != path || error.Reason().rfind("[PrimerSet]", 0) != 0) std::abort();
    return 0;
  }
  for (const vardelo::TSetPair& pair : set.pairs) {
    if (pair.primers.size() < 2 || pair.pool < 0 || std::size_t(pair.pool) > set.poolNames.size())
      std::abort();
  }
  return 0;
}
