#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "search/searchcounters.h"
#include "search/searchinput.h"

namespace vardelo {

// First and last start positions (1-based leftmost base) of both primer phases; a fixed primer's
// phase has 1 and 1.
struct TSearchRegions {
  std::int32_t UpperFirst = 0;
  std::int32_t UpperLast = 0;
  std::int32_t LowerFirst = 0;
  std::int32_t LowerLast = 0;
};

// How the pairs of a search fared against a genome.
struct TSpecificityReport {
  std::string Genome;  // the file's path as given
  TBindingRules Rules;
  std::int64_t Checked = 0;    // pairs the pair phase accepted
  std::int64_t Unchecked = 0;  // of those, pairs with a primer no tube takes; they are kept
  std::int64_t Capped = 0;     // of those, pairs with a primer past the site cap; they are dropped
};

// What the log block of one finished phase needs.
struct TSearchReport {
  TSearchPhase Phase = TSearchPhase::Upper;
  bool Fixed = false;  // this primer phase yielded the fixed primer
  bool UpperFixed = false;
  bool LowerFixed = false;
  TSearchCounters Counters;
  // As the search applied them: a custom fixed primer switches both product checks off and forces
  // the same-region mode.
  TSearchSnapshot Params = DefaultSearchSnapshot();
  TSearchRegions Regions;
  std::int32_t CountLimit = 0;  // PrimerCountLimit, or PrimerPairCountLimit for the pair phase
  TTmMethod TmMethod = TTmMethod::NearestNeighbour;
  TTmConditions TmConditions;
  std::string FileName;
  std::int64_t SequenceLength = 0;
  // The pair phase's, when the search checked its pairs against a genome.
  std::optional<TSpecificityReport> Specificity;
};

// Receives the progress of a running search. Every call comes from the search thread and the search
// waits for it to return, so an implementation may hand the call to another thread synchronously.
// The search makes no call once its stop flag is set; an implementation that hands calls to the
// thread which sets the flag should test TPrimerWizard::StopRequested() again over there.
class TSearchObserver {
 public:
  virtual ~TSearchObserver() = default;
  // A phase begins: the bar's maximum becomes `range`, its step 10 and its position 1; `heading`
  // and an empty line are added to the progress lines.
  virtual void PhaseStarted(std::int32_t range, const std::string& heading) = 0;
  // The last progress line becomes `line` and the bar advances by one step.
  virtual void ProgressStepped(const std::string& line) = 0;
  // The last progress line becomes `line`, then an empty line is added; the bar stays.
  virtual void PhaseEnded(const std::string& line) = 0;
  // A phase finished: its block of the search log is written.
  virtual void PhaseLogged(const TSearchReport& report) = 0;
};

}  // namespace vardelo
