#pragma once

#include <utility>

#include "document/primermolinfo.h"
#include "panelwindow/primersetstore.h"

namespace vardelo {

// The document's own primer set, the one its project keeps, as the set windows read and replace it.
class TDocumentPrimerSet final : public TPrimerSetStore {
 public:
  explicit TDocumentPrimerSet(TPrimerMolInfo& document) : m_document(document) {}

  const TPrimerSet& PrimerSet() const override { return m_document.PrimerSet(); }
  // Marks the document modified, unless the set stays as it was (a re-run that finds the same pools).
  void SetPrimerSet(TPrimerSet set) override {
    if (set == m_document.PrimerSet()) return;
    m_replacing = true;
    m_document.SetPrimerSet(std::move(set));
    m_replacing = false;
  }
  // True while SetPrimerSet runs: the document's change notice is then the windows' own change,
  // which they already show.
  bool Replacing() const { return m_replacing; }

 private:
  TPrimerMolInfo& m_document;
  bool m_replacing = false;
};

}  // namespace vardelo
