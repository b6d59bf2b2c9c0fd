// One primer table reader over arbitrary text, then the pairing and the BED writer; VARDELO_FUZZ_READER
// names the reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "panel/primertable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const std::vector<vardelo::TPrimerRow> rows = vardelo::VARDELO_FUZZ_READER(text);
    for (const vardelo::TPrimerRow& row : rows) {
      // Rows hold text of the table only.
      if (row.sequence.size() > vardelo::kLongestSetPrimer || row.name.size() > size) std::abort();
    }
    const vardelo::TPrimerSet set = vardelo::PairPrimers(rows);
    // What the BED writer gives, the BED reader takes back.
    const vardelo::TPrimerSet again =
        vardelo::PairPrimers(vardelo::ReadPrimerBed(vardelo::FormatPrimerBed(set)));
    if (again.PrimerCount() != set.PrimerCount()) std::abort();
  } catch (const vardelo::TPrimerTableError&) {
  }
  return 0;
}
