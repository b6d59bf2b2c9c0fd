#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vardelo {

class TPrimerMolInfo;
class TSearchParameters;

// What a project file keeps of a piece of work: the sequence, both primers (fixed flag, text,
// position, length) and the search parameters. Two equal states save the same project, so a project
// whose state equals the one of its last open or save has nothing to lose.
class TProjectState final {
 public:
  TProjectState() = default;
  TProjectState(const TPrimerMolInfo& document, const TSearchParameters& params);

  bool operator==(const TProjectState&) const = default;

 private:
  struct TPrimer {
    bool Fixed = false;
    std::string Text;
    std::int32_t Pos = -1;
    std::int32_t Length = 0;
    bool operator==(const TPrimer&) const = default;
  };

  std::string m_sequence;
  TPrimer m_upper;
  TPrimer m_lower;
  std::vector<double> m_parameters;  // in table order
};

}  // namespace vardelo
