#pragma once

#include <cstdint>
#include <string>

#include "core/analysismethods.h"
#include "document/primerrecord.h"
#include "insilico/bindingrules.h"
#include "settings/searchsnapshot.h"
#include "settings/settingskeys.h"

namespace vardelo {

enum class TFixedPrimerKind : std::uint8_t { None, Upper, Lower };

// Everything a search reads, copied when it is created; the search never touches the document.
struct TSearchInput {
  std::string Sequence;    // the document's sequence, possibly with IUPAC letters
  std::string Complement;  // aligned base by base with Sequence, not reversed
  std::string FileName;    // the document's; progress and log show it without its folder
  TTmMethod TmMethod = TTmMethod::NearestNeighbour;
  int NaConc = 50;        // mM
  int DNAConc = 200;      // nM
  double MgConc = 1.5;    // mM, read by the SantaLucia method only, as are the next two
  double DNTPConc = 0.6;  // mM
  TSaltModel SaltModel = TSaltModel::SantaLucia1998;
  int Temperature = 25;  // °C
  TSearchSnapshot Params = DefaultSearchSnapshot();
  // The fixed primer as the document holds it: `sequence` as found on its strand (lower 3'->5'),
  // `reversed`, `position` (-1 for a custom primer) and `length`; Tm and GC are computed by the search.
  TFixedPrimerKind FixedKind = TFixedPrimerKind::None;
  TPrimerRecord Fixed;
  std::int32_t PrimerCountLimit = settings::kPrimerCountLimit.Default;
  std::int32_t PrimerPairCountLimit = settings::kPrimerPairCountLimit.Default;
  // Threads the search may use; 0 means one per core. The results do not depend on it.
  std::int32_t Threads = 1;
  // The genome FASTA (plain or gzip) that the pairs are checked against when
  // Params.CBSpecificityChecked is on, and when a site and a product count there.
  std::string SpecificityGenome;
  TBindingRules SpecificityRules;
  // A fixed primer typed by the user rather than placed on the sequence: it has no position.
  bool HasCustomFixed() const { return FixedKind != TFixedPrimerKind::None && Fixed.position == -1; }
  TTmConditions TmConditions() const { return {NaConc, DNAConc, MgConc, DNTPConc, SaltModel}; }
};

}  // namespace vardelo
