#pragma once

#include <cstdint>
#include <string>

#include "core/analysismethods.h"
#include "document/primerrecord.h"

namespace vardelo {

// The search parameters as the search takes them, named by their settings keys. Whole numbers are
// truncated towards zero; the four free-energy and difference limits are single floats.
struct TSearchSnapshot {
  std::int32_t PrimerLowestLength = 18;
  std::int32_t PrimerHighestLength = 22;
  bool CBMeltingTempChecked = true;
  std::int32_t PrimerLowestTm = 50;  // °C
  std::int32_t PrimerHighestTm = 65;
  bool CBGCPercentChecked = true;
  std::int32_t PrimerLowestGC = 40;  // %
  std::int32_t PrimerHighestGC = 70;
  bool CB3tailGCChecked = true;
  std::int32_t PrimerLowestTailGC = 55;  // %
  std::int32_t PrimerHigestTailGC = 75;
  std::int32_t PrimerTailLength = 7;
  bool PrimerShouldEndAT = false;
  bool PrimerShouldEndGC = true;

  bool CBLowestAccepteddGChecked = true;
  float PrimerLowestAnnealingdG = -4.5F;  // kcal/mol
  bool CBLowestAcceptedTaildGChecked = true;
  float PrimerLowestAnnealingTaildG = -1.5F;  // kcal/mol
  std::int32_t PrimerTaildGLength = 7;

  float PCRPrimersTmDifference = 4;  // °C, always applied
  bool CBLengthDifferenceChecked = true;
  std::int32_t PCRPrimersLengthDifference = 3;
  bool CBGCDifferenceChecked = true;
  float PCRPrimersGCDifference = 10;  // %

  bool RBBothPrimersChecked = true;  // false: RBUpLoPrimersChecked, one region per primer
  std::int32_t PCRStart = 1;
  std::int32_t PCRStop = 1;
  std::int32_t PCRUpperStart = 1;
  std::int32_t PCRUpperStop = 1;
  std::int32_t PCRLowerStart = 1;
  std::int32_t PCRLowerStop = 1;
  bool CBMinPCRLengthChecked = true;
  std::int32_t PCRLowestLength = 300;  // bp
  bool CBMaxPCRLengthChecked = true;
  std::int32_t PCRHighestLength = 1000;

  bool CBUniqPrimer = false;
  bool CBUniqTail = true;
  std::int32_t UniqTailLength = 10;

  bool CBMonoDiNuclRepeats = true;
  std::int32_t MonoDiNuclRepeatLength = 5;

  bool operator==(const TSearchSnapshot&) const = default;
};

enum class TFixedPrimerKind : std::uint8_t { None, Upper, Lower };

// Everything a search reads, copied when it is created; the search never touches the document.
struct TSearchInput {
  std::string Sequence;       // the document's sequence, possibly with IUPAC letters
  std::string Complement;     // aligned base by base with Sequence, not reversed
  std::string FileName;       // the document's; progress and log show it without its folder
  TTmMethod TmMethod = TTmMethod::NearestNeighbour;
  int NaConc = 50;            // mM
  int DNAConc = 200;          // nM
  int Temperature = 25;       // °C
  TSearchSnapshot Params;
  // The fixed primer as the document holds it: `sequence` as found on its strand (lower 3'->5'),
  // `reversed`, `position` (-1 for a custom primer) and `length`; Tm and GC are computed by the search.
  TFixedPrimerKind FixedKind = TFixedPrimerKind::None;
  TPrimerRecord Fixed;
  std::int32_t PrimerCountLimit = 1000;
  std::int32_t PrimerPairCountLimit = 2000;
};

}  // namespace vardelo
