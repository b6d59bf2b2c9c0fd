#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "panel/ordersheet.h"

namespace vardelo {

class TPrimerMolInfo;
class TPrimerPairList;

// What the oligos of a document are called on its order sheet: the file's name without folder and
// extension, else the first word of the molecule name, else "Untitled".
std::string OrderSheetName(const TPrimerMolInfo& document);

// Every pair of the list in its current order, upper then lower primer 5'->3', named NAME_F<n> and
// NAME_R<n> by the number the list's first column shows, so a name stays with its pair through sorts.
std::vector<TOrderOligo> PairListOligos(const TPrimerPairList& pairs, std::string_view name);

// The document's current upper and lower primer as pair 1 (NAME_F1, NAME_R1); a primer the document
// does not hold is left out.
std::vector<TOrderOligo> CurrentPrimerOligos(const TPrimerMolInfo& document, std::string_view name);

}  // namespace vardelo
