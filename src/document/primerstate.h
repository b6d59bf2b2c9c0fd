#pragma once

#include <cstdint>
#include <string>

namespace vardelo {

// What defines one primer of a document; its reports, profiles and the product follow from it and
// the sequence. Enough to save the primer or to put it back exactly.
struct TPrimerState {
  bool fixed = false;
  std::string text;  // as it reads on its strand from left to right
  std::int32_t pos = -1;
  std::int32_t length = 20;

  bool operator==(const TPrimerState&) const = default;
};

struct TPrimersState {
  TPrimerState upper;
  TPrimerState lower;

  bool operator==(const TPrimersState&) const = default;
};

}  // namespace vardelo
