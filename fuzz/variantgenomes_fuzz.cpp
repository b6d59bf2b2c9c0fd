// The variant genomes of tile over arbitrary file contents: every reported mismatch lies on the
// primer, counted from its 3' end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fileio/fileerror.h"
#include "fuzzinput.h"
#include "tile/variantgenomes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = vardelo::fuzz::WriteInput("genomes", data, size);
  static const std::string primers[] = {"ACGTACGTTGCAGGCTAGCT", "GGCATTACGCAT", "ACGT"};
  try {
    const vardelo::TVariantGenomes genomes(path);
    for (const std::string& primer : primers) {
      for (const vardelo::TVariantMismatch& site : genomes.Mismatches(primer)) {
        for (const int place : site.FromThree) {
          if (place < 1 || place > int(primer.size())) std::abort();
        }
      }
    }
  } catch (const vardelo::TFileError&) {
  }
  return 0;
}
