#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/nucleotides.h"
#include "search/primerpairlist.h"
#include "search/primerwizard.h"
#include "search/searchinput.h"
#include "search/searchobserver.h"

namespace vardelo::testing {

// Every option off, lengths lmin..lmax, same-region mode, Tm difference wide open: each test turns
// on what it is about.
inline TSearchSnapshot OpenParams(int lmin, int lmax) {
  TSearchSnapshot p = DefaultSearchSnapshot();
  p.PrimerLowestLength = lmin;
  p.PrimerHighestLength = lmax;
  p.CBMeltingTempChecked = false;
  p.CBGCPercentChecked = false;
  p.CB3tailGCChecked = false;
  p.PrimerShouldEndAT = false;
  p.PrimerShouldEndGC = false;
  p.CBLowestAccepteddGChecked = false;
  p.CBLowestAcceptedTaildGChecked = false;
  p.PCRPrimersTmDifference = 100;
  p.CBLengthDifferenceChecked = false;
  p.CBGCDifferenceChecked = false;
  p.RBBothPrimersChecked = true;
  p.CBMinPCRLengthChecked = false;
  p.CBMaxPCRLengthChecked = false;
  p.CBUniqPrimer = false;
  p.CBUniqTail = false;
  p.CBMonoDiNuclRepeats = false;
  return p;
}

// `length` random bases, the same for the same seed.
inline std::string RandomBases(std::size_t length, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> base(0, 3);
  std::string sequence(length, 'A');
  for (char& c : sequence) c = "ACGT"[base(random)];
  return sequence;
}

// A search over the whole of `sequence` with Tm by the Wallace rule, which gives whole numbers.
inline TSearchInput MakeInput(const std::string& sequence, TSearchSnapshot params) {
  TSearchInput input;
  input.Sequence = sequence;
  input.Complement = ComplementBases(sequence);
  input.FileName = "test.fasta";
  input.TmMethod = TTmMethod::Basic;
  params.PCRStart = 1;
  params.PCRStop = static_cast<std::int32_t>(sequence.size());
  input.Params = params;
  return input;
}

// Records every observer call as a line of text; `onCall` runs after each one.
class TRecordingObserver final : public TSearchObserver {
 public:
  void PhaseStarted(std::int32_t range, const std::string& heading) override {
    Record("start " + std::to_string(range) + " " + heading);
  }
  void ProgressStepped(const std::string& line) override { Record("step" + line); }
  void PhaseEnded(const std::string& line) override { Record("end" + line); }
  void PhaseLogged(const TSearchReport& report) override {
    reports.push_back(report);
    Record("log " + std::to_string(static_cast<int>(report.Phase)));
  }

  std::vector<std::string> calls;
  std::vector<TSearchReport> reports;
  std::function<void(const std::string&)> onCall;
  const TPrimerWizard* wizard = nullptr;
  int callsAfterStop = 0;

 private:
  void Record(const std::string& call) {
    if (wizard != nullptr && wizard->StopRequested()) ++callsAfterStop;
    calls.push_back(call);
    if (onCall) onCall(call);
  }
};

// One finished search with what it produced.
struct TSearchRun {
  TPrimerPairList pairs;
  TRecordingObserver observer;
  std::unique_ptr<TPrimerWizard> wizard;

  explicit TSearchRun(TSearchInput input, bool execute = true) {
    wizard = std::make_unique<TPrimerWizard>(std::move(input), pairs, &observer);
    observer.wizard = wizard.get();
    if (execute) wizard->Execute();
  }
  const TSearchCounters& Counters(TSearchPhase phase) const { return wizard->Counters(phase); }
};

}  // namespace vardelo::testing
