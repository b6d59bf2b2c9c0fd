#include "search/readparameters.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "document/primermolinfo.h"
#include "settings/inifile.h"
#include "settings/searchparameters.h"

namespace vardelo {

namespace {

std::int32_t Whole(const TSearchParameters& params, std::string_view key) {
  return static_cast<std::int32_t>(std::trunc(params.Value(key)));
}

float Single(const TSearchParameters& params, std::string_view key) {
  return static_cast<float>(params.Value(key));
}

}  // namespace

TSearchCountLimits ReadCountLimits(const IniFile& config) {
  TSearchCountLimits limits;
  limits.PrimerCountLimit = std::max(config.ReadInteger("DIDUrized", "PrimerCountLimit", 1000), 1);
  limits.PrimerPairCountLimit = std::max(config.ReadInteger("DIDUrized", "PrimerPairCountLimit", 2000), 1);
  return limits;
}

TSearchSnapshot ReadSnapshot(const TSearchParameters& params) {
  TSearchSnapshot s;
  s.PrimerLowestLength = Whole(params, "PrimerLowestLength");
  s.PrimerHighestLength = Whole(params, "PrimerHighestLength");
  s.CBMeltingTempChecked = params.Checked("CBMeltingTempChecked");
  s.PrimerLowestTm = Whole(params, "PrimerLowestTm");
  s.PrimerHighestTm = Whole(params, "PrimerHighestTm");
  s.CBGCPercentChecked = params.Checked("CBGCPercentChecked");
  s.PrimerLowestGC = Whole(params, "PrimerLowestGC");
  s.PrimerHighestGC = Whole(params, "PrimerHighestGC");
  s.CB3tailGCChecked = params.Checked("CB3tailGCChecked");
  s.PrimerLowestTailGC = Whole(params, "PrimerLowestTailGC");
  s.PrimerHigestTailGC = Whole(params, "PrimerHigestTailGC");
  s.PrimerTailLength = Whole(params, "PrimerTailLength");
  s.PrimerShouldEndAT = params.Checked("PrimerShouldEndAT");
  s.PrimerShouldEndGC = params.Checked("PrimerShouldEndGC");
  s.CBLowestAccepteddGChecked = params.Checked("CBLowestAccepteddGChecked");
  s.PrimerLowestAnnealingdG = Single(params, "PrimerLowestAnnealingdG");
  s.CBLowestAcceptedTaildGChecked = params.Checked("CBLowestAcceptedTaildGChecked");
  s.PrimerLowestAnnealingTaildG = Single(params, "PrimerLowestAnnealingTaildG");
  s.PrimerTaildGLength = Whole(params, "PrimerTaildGLength");
  s.PCRPrimersTmDifference = Single(params, "PCRPrimersTmDifference");
  s.CBLengthDifferenceChecked = params.Checked("CBLengthDifferenceChecked");
  s.PCRPrimersLengthDifference = Whole(params, "PCRPrimersLengthDifference");
  s.CBGCDifferenceChecked = params.Checked("CBGCDifferenceChecked");
  s.PCRPrimersGCDifference = Single(params, "PCRPrimersGCDifference");
  s.RBBothPrimersChecked = params.Checked("RBBothPrimersChecked");
  s.PCRStart = Whole(params, "PCRStart");
  s.PCRStop = Whole(params, "PCRStop");
  s.PCRUpperStart = Whole(params, "PCRUpperStart");
  s.PCRUpperStop = Whole(params, "PCRUpperStop");
  s.PCRLowerStart = Whole(params, "PCRLowerStart");
  s.PCRLowerStop = Whole(params, "PCRLowerStop");
  s.CBMinPCRLengthChecked = params.Checked("CBMinPCRLengthChecked");
  s.PCRLowestLength = Whole(params, "PCRLowestLength");
  s.CBMaxPCRLengthChecked = params.Checked("CBMaxPCRLengthChecked");
  s.PCRHighestLength = Whole(params, "PCRHighestLength");
  s.CBUniqPrimer = params.Checked("CBUniqPrimer");
  s.CBUniqTail = params.Checked("CBUniqTail");
  s.UniqTailLength = Whole(params, "UniqTailLength");
  s.CBMonoDiNuclRepeats = params.Checked("CBMonoDiNuclRepeats");
  s.MonoDiNuclRepeatLength = Whole(params, "MonoDiNuclRepeatLength");
  return s;
}

TSearchInput ReadParameters(const TSearchParameters& params, const TPrimerMolInfo& document,
                            const TSearchCountLimits& limits) {
  TSearchInput input;
  input.Sequence = document.Sequence();
  input.Complement = document.Complement();
  input.FileName = document.FileName();
  input.TmMethod = document.TmMethod();
  input.NaConc = document.NaConc();
  input.DNAConc = document.DNAConc();
  input.Temperature = document.Temperature();
  input.Params = ReadSnapshot(params);
  if (document.LowerFixed()) {
    input.FixedKind = TFixedPrimerKind::Lower;
    input.Fixed.sequence = document.LowerPrimer();
    input.Fixed.reversed = document.LowerPrimer53();
    input.Fixed.position = document.LowerPos();
    input.Fixed.length = document.LowerLength();
  } else if (document.UpperFixed()) {
    input.FixedKind = TFixedPrimerKind::Upper;
    input.Fixed.sequence = document.UpperPrimer();
    input.Fixed.reversed = document.UpperPrimerRev();
    input.Fixed.position = document.UpperPos();
    input.Fixed.length = document.UpperLength();
  }
  input.Fixed.fixed = input.FixedKind != TFixedPrimerKind::None;
  input.PrimerCountLimit = std::max(limits.PrimerCountLimit, 1);
  input.PrimerPairCountLimit = std::max(limits.PrimerPairCountLimit, 1);
  return input;
}

}  // namespace vardelo
