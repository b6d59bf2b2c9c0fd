#pragma once

#include <string>
#include <vector>

#include "document/primerstate.h"
#include "panel/primerset.h"

namespace vardelo {

class TPrimerMolInfo;
class TSearchParameters;

// What a project file keeps of a piece of work: the sequence, both primers (fixed flag, text,
// position, length), the search parameters and the primer set. Two equal states save the same
// project, so a project whose state equals the one of its last open or save has nothing to lose.
class TProjectState final {
 public:
  TProjectState() = default;
  TProjectState(const TPrimerMolInfo& document, const TSearchParameters& params);

  bool operator==(const TProjectState&) const = default;

 private:
  std::string m_sequence;
  TPrimersState m_primers;
  std::vector<double> m_parameters;  // in table order
  TPrimerSet m_primerSet;
};

}  // namespace vardelo
