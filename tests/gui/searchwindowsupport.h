#pragma once

#include <memory>
#include <string>

#include <QString>

#include "docwindow/childformseq.h"
#include "docwindow/frameparams.h"
#include "docwindowfakes.h"
#include "richtext/richtextfile.h"
#include "settings/searchparameters.h"

namespace vardelo::test {

// A loose parameter set: one primer length, upper region 1..200, lower region 400..600, no filters
// but the always applied Tm difference, so a 600-base sequence gives some hundred pairs quickly.
inline void LooseParameters(TChildFormSeq& window) {
  auto* frame = Part<TFrameParams>(window, "FrameParams");
  TSearchParameters& params = frame->Parameters();
  for (const char* key :
       {"CBMeltingTempChecked", "CBGCPercentChecked", "CB3tailGCChecked", "CBLowestAccepteddGChecked",
        "CBLowestAcceptedTaildGChecked", "CBLengthDifferenceChecked", "CBGCDifferenceChecked",
        "CBMinPCRLengthChecked", "CBMaxPCRLengthChecked", "PrimerShouldEndGC", "CBUniqTail", "CBUniqPrimer",
        "CBMonoDiNuclRepeats"})
    params.SetChecked(key, false);
  params.SetValue("PrimerLowestLength", 20);
  params.SetValue("PrimerHighestLength", 20);
  params.SetChecked("RBUpLoPrimersChecked", true);
  params.SetValue("PCRUpperStart", 1);
  params.SetValue("PCRUpperStop", 200);
  params.SetValue("PCRLowerStart", 400);
  params.SetValue("PCRLowerStop", 600);
  frame->UpdateFields();
}

// A shown document window on `sequence` with the loose parameters, closing without questions.
inline std::unique_ptr<TChildFormSeq> NewSearchWindow(TFakeMain& main,
                                                      const std::string& sequence = RandomSequence()) {
  auto window = std::make_unique<TChildFormSeq>(main);
  main.Attach(window.get());
  window->resize(800, 600);
  window->show();
  window->Mol().SetSequence(sequence);
  window->Mol().SetFileName("/data/small.fst");
  window->SetCloseQueryEnabled(false);
  LooseParameters(*window);
  return window;
}

// The last non-empty line of the search log at `path`; `bold` tells whether it is bold.
inline QString LastLogLine(const QString& path, bool* bold) {
  const TRichDocument log = LoadRichTextFile(path.toStdString());
  for (auto it = log.Paragraphs.rbegin(); it != log.Paragraphs.rend(); ++it) {
    if (it->Text().empty()) continue;
    *bold = !it->Runs.empty() && it->Runs.front().Format.Bold;
    return QString::fromLatin1(it->Text().c_str());
  }
  return {};
}

}  // namespace vardelo::test
