// The in-silico PCR's streaming genome reader and scanner over arbitrary file contents.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fileio/fileerror.h"
#include "fuzzinput.h"
#include "insilico/insilicopcr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = vardelo::fuzz::WriteInput("genome", data, size);
  static const std::vector<vardelo::TInSilicoPrimer> primers = {{"upper", "ACGTACGTTGCA"},
                                                                {"lower", "GGCATTACGCAT"}};
  vardelo::TBindingRules rules;
  rules.SeedLength = 8;
  rules.SeedMismatches = 2;
  rules.MinSiteTm = -1000;
  try {
    const vardelo::TInSilicoResult result =
        vardelo::RunInSilicoPcr(path, primers, rules, vardelo::TTmConditions{});
    // Every product lies on a record that was read, within the bases read.
    for (const vardelo::TProduct& product : result.Products) {
      if (product.Record >= result.RecordNames.size() || product.End() > result.Bases ||
          product.Length() > static_cast<std::uint64_t>(rules.MaxProduct)) {
        std::abort();
      }
    }
  } catch (const vardelo::TFileError&) {
  }
  return 0;
}
