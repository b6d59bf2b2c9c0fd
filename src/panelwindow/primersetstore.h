#pragma once

#include <utility>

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

// A set held in memory by its owner.
class TPrimerSetHolder final : public TPrimerSetStore {
 public:
  const TPrimerSet& PrimerSet() const override { return m_set; }
  void SetPrimerSet(TPrimerSet set) override { m_set = std::move(set); }

 private:
  TPrimerSet m_set;
};

}  // namespace vardelo
