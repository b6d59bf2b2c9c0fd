#pragma once

#include "panel/primerset.h"

namespace vardelo {

// Where a document's primer set is kept. The windows of the set read and replace it only through
// this, so the set can live wherever the document keeps its project.
class TPrimerSetStore {
 public:
  virtual ~TPrimerSetStore() = default;
  virtual const TPrimerSet& PrimerSet() const = 0;
  virtual void SetPrimerSet(TPrimerSet set) = 0;
};

}  // namespace vardelo
