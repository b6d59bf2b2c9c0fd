// The document's open path as a whole: the first byte chooses the extension (and so the reader and
// whether the file is inflated first), the rest is the file. An opened document must hold a consistent
// sequence and primers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "document/primermolinfo.h"
#include "fileio/fileerror.h"
#include "fuzzinput.h"

namespace {

// New names go at the end: scripts/fuzz.sh seeds by the index in this table.
constexpr const char* kExtensions[] = {
    ".fst",  ".fsa",     ".fas",  ".fs",     ".txt",      "",       ".seq",    ".emb",    ".gcg",    ".pir",
    ".nbr",  ".gb",      ".vdp",  ".FST",    ".xyz",      ".fa",    ".fasta",  ".fna",    ".ffn",    ".gbk",
    ".gbff", ".genbank", ".embl", ".fst.gz", ".fasta.gz", ".gb.gz", ".emb.gz", ".seq.gz", ".vdp.gz", ".gz"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string name = std::string("input") + kExtensions[data[0] % std::size(kExtensions)];
  const std::string path = vardelo::fuzz::WriteInput(name, data + 1, size - 1);
  vardelo::TPrimerMolInfo document;
  int errors = 0;
  document.OnError = [&](vardelo::TMolInfo&, const std::string&) { ++errors; };
  try {
    document.OpenFromFile(path);
  } catch (const vardelo::TFileError&) {
    // A file that cannot be loaded (corrupt or truncated compressed data) leaves the document as it was.
    if (document.SeqLength() != 0 || !document.Sequence().empty()) std::abort();
    return 0;
  }
  const auto length = static_cast<std::size_t>(document.SeqLength());
  if (document.Sequence().size() != length || document.Complement().size() != length) std::abort();
  if (length > 0 && (errors != 0 || document.FileName() != path)) std::abort();
  if (length == 0 && errors == 0 && name != "input.vdp") std::abort();
  // A fixed primer at a position is cut from its strand there (out-of-range positions are allowed and
  // keep the former text, so only fixed primers are checked).
  const auto cutFrom = [&](const std::string& strand, std::int32_t pos, const std::string& text) {
    const auto start = static_cast<std::size_t>(pos) - 1;
    return start < strand.size() ? strand.compare(start, text.size(), text) == 0 : text.empty();
  };
  if (document.UpperFixed() && document.UpperPos() > 0 &&
      !cutFrom(document.Sequence(), document.UpperPos(), document.UpperPrimer())) {
    std::abort();
  }
  if (document.LowerFixed() && document.LowerPos() > 0 &&
      !cutFrom(document.Complement(), document.LowerPos(), document.LowerPrimer())) {
    std::abort();
  }
  // Dimer and loop reports grow with the square of the primer length (up to 2047 bases in a project),
  // so they are read for primer lengths a user would type.
  if (document.UpperPrimer().size() <= 100 && document.LowerPrimer().size() <= 100) {
    std::size_t reports = document.UpperSelfAnnealing().size() + document.UpperLoops().size() +
                          document.LowerSelfAnnealing().size() + document.LowerLoops().size() +
                          document.PairAnnealing().size();
    if (document.UpperPrimer().empty() && document.LowerPrimer().empty() && reports != 0) std::abort();
  }
  if (length > 0) {
    document.UpperProfileAt(static_cast<std::int32_t>(length), vardelo::TGraphMethod::MeltingTemp);
    document.LowerProfileAt(1, vardelo::TGraphMethod::FreeEnergy);
  }
  return 0;
}
