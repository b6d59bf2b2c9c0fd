/*
 * Snapshots a document's sequence, primers and primer set, plus each search parameter's value in
 * table order, so that two snapshots compare with ==.
 */
#include "document/projectstate.h"

#include "document/primermolinfo.h"
#include "settings/searchparameters.h"

namespace vardelo {

TProjectState::TProjectState(const TPrimerMolInfo& document, const TSearchParameters& params)
    : m_sequence(document.Sequence()), m_primers(document.Primers()), m_primerSet(document.PrimerSet()) {
  for (const TParamInfo& info : TSearchParameters::Table()) m_parameters.push_back(params.Value(info.Key));
}

}  // namespace vardelo
