// The batch target lists over arbitrary bytes: the first byte picks a FASTA target list (plain or
// compressed, through the record stream) or a BED file cut from a small genome.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "batch/targetlist.h"
#include "fileio/fileerror.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const std::string genome = [] {
    const std::string text = ">chr1 test\nACGTACGTACGTNNNNACGTACGTACGTACGTACGT\n>chr2\nacgtacgtacgt\n";
    return vardelo::fuzz::WriteInput("genome.fa", reinterpret_cast<const std::uint8_t*>(text.data()),
                                     text.size());
  }();
  const bool bed = (data[0] & 1) != 0;
  const std::string path = vardelo::fuzz::WriteInput(bed ? "targets.bed" : "targets.fa", data + 1, size - 1);
  try {
    const vardelo::TTargetList list =
        bed ? vardelo::ReadBedTargets(path, genome, data[0] >> 1, vardelo::TShard{})
            : vardelo::ReadFastaTargets(path, vardelo::TShard{1, 2});
    for (const vardelo::TBatchTarget& target : list.Targets) {
      // A region always lies on its template, and a template never holds more than was read.
      if (target.RegionStart > 0 && (target.RegionStart > target.RegionStop ||
                                     target.RegionStop > std::int64_t(target.Sequence.size()))) {
        std::abort();
      }
      if (!bed && target.Sequence.size() > size) std::abort();
      if (target.Name.empty()) std::abort();
    }
  } catch (const vardelo::TFileError&) {
    // Corrupt compressed data is refused with its reason.
  }
  return 0;
}
