/*
 * Names a document's oligos for an order sheet and collects them as name and sequence entries,
 * either every pair of a pair list or the document's current primer pair. OrderSheetName supplies
 * the name that the other two functions prefix to each oligo.
 */
#include "docwindow/ordersheetexport.h"

#include <filesystem>

#include "document/primermolinfo.h"
#include "search/primerpairlist.h"

namespace vardelo {

std::string OrderSheetName(const TPrimerMolInfo& document) {
  // The file name's stem drops folder and extension, e.g. "/work/abc.seq" gives "abc".
  std::string name = std::filesystem::path(document.FileName()).stem().string();
  if (name.empty()) {
    const std::string& molecule = document.MolName();
    // The first word of the molecule name: "  pUC19 vector" starts at 2 and ends before the space
    // at 7, giving "pUC19". With no later blank, find_first_of returns npos and substr runs to the
    // end of the name.
    const std::size_t start = molecule.find_first_not_of(" \t");
    if (start != std::string::npos)
      name = molecule.substr(start, molecule.find_first_of(" \t", start) - start);
  }
  return name.empty() ? "Untitled" : name;
}

std::vector<TOrderOligo> PairListOligos(const TPrimerPairList& pairs, std::string_view name) {
  std::vector<TOrderOligo> oligos;
  for (std::int64_t row = 0; row < pairs.Count(); ++row) {
    const TPrimerPair* pair = pairs.Pair(row);
    if (pair == nullptr) continue;
    // Serial 0 becomes rank 1, so the oligos are named NAME_F1 and NAME_R1.
    const std::int32_t rank = pair->serial + 1;
    oligos.push_back({UpperOligoName(name, rank), pair->upper.sequence});
    // The lower primer is taken from its reversed field, not from its sequence field.
    oligos.push_back({LowerOligoName(name, rank), pair->lower.reversed});
  }
  return oligos;
}

std::vector<TOrderOligo> CurrentPrimerOligos(const TPrimerMolInfo& document, std::string_view name) {
  std::vector<TOrderOligo> oligos;
  // Each primer is added only when the document holds it, so the result may have zero, one or two
  // entries.
  if (!document.UpperPrimer().empty()) oligos.push_back({UpperOligoName(name, 1), document.UpperPrimer()});
  if (!document.LowerPrimer53().empty())
    oligos.push_back({LowerOligoName(name, 1), document.LowerPrimer53()});
  return oligos;
}

}  // namespace vardelo
