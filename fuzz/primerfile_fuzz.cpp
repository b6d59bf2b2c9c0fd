// The in-silico PCR's primer file reader (FASTA or a table) over arbitrary text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fileio/fileerror.h"
#include "insilico/primerset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const vardelo::TInSilicoPrimer& primer : vardelo::ParsePrimers(text, "primers", 12)) {
      if (vardelo::PrimerProblem(primer, 12)) std::abort();
    }
  } catch (const vardelo::TFileError&) {
  }
  return 0;
}
