#pragma once

#include <memory>
#include <string>

#include <QString>
#include <QStringList>

#include "document/primermolinfo.h"
#include "guikit/prompt.h"
#include "search/primerpairlist.h"

namespace vardelo::test {

// Upper primer at 11..30 and the bases under the lower primer at 401..420 are known texts.
inline constexpr const char* kUpperText = "ACGTACGTACGTACGTACGT";  // 10 G+C, Wallace 60 °C
inline constexpr const char* kLowerSite = "GGGGCCCCAAAATTTTGGCC";  // sequence bases under the lower primer

// A 600-base sequence without runs long enough to matter.
inline std::string TestSequence() {
  std::string seq;
  std::uint32_t state = 12345;
  while (seq.size() < 600) {
    state = state * 1103515245U + 12345U;
    seq += "ACGT"[(state >> 16) & 3U];
  }
  seq.replace(10, 20, kUpperText);
  seq.replace(400, 20, kLowerSite);
  return seq;
}

enum class TDocState {
  NoSequence,
  SequenceOnly,
  UpperOnly,
  BothWithProduct,
  Overlapping,
  CustomUpper,
  CustomLower
};

inline void Prepare(TPrimerMolInfo& doc, TDocState state) {
  if (state == TDocState::NoSequence) return;
  doc.SetSequence(TestSequence());
  doc.SetFileName("/some/folder/example.fasta");
  switch (state) {
    case TDocState::UpperOnly:
      doc.SetUpperPrimer(false, 11, 20, "");
      break;
    case TDocState::BothWithProduct:
      doc.SetUpperPrimer(false, 11, 20, "");
      doc.SetLowerPrimer(false, 401, 20, "");
      break;
    case TDocState::Overlapping:
      doc.SetUpperPrimer(false, 11, 20, "");
      doc.SetLowerPrimer(false, 21, 20, "");
      break;
    case TDocState::CustomUpper:
      doc.SetUpperPrimer(true, -1, 18, "GATTACAGATTACAGATT");
      doc.SetLowerPrimer(false, 401, 20, "");
      break;
    case TDocState::CustomLower:
      doc.SetUpperPrimer(false, 11, 20, "");
      doc.SetLowerPrimer(true, -1, 18, "TTAGACATTAGACATTAG");
      break;
    default:
      break;
  }
}

// Records every message instead of showing it.
class TRecordingPrompt final : public TPrompt {
 public:
  void Error(const QString& text) override { Messages << QStringLiteral("Error: ") + text; }
  void Information(const QString& text, const QString& title) override {
    Messages << title + QStringLiteral(": ") + text;
  }
  TPromptAnswer AskYesNoCancel(const QString& text) override {
    Messages << text;
    return TPromptAnswer::Cancel;
  }
  TPromptAnswer AskOkCancel(const QString& text) override {
    Messages << text;
    return TPromptAnswer::Cancel;
  }
  QStringList Messages;
};

inline std::unique_ptr<TPrimerPair> MakePair(std::int32_t upperPos, std::int32_t lowerPos, float tmDiff,
                                             float gcDiff, std::int32_t product, bool upperCustom = false,
                                             bool lowerCustom = false) {
  auto pair = std::make_unique<TPrimerPair>();
  pair->upper.sequence = "ACGTACGTACGTACGTACGT";
  pair->upper.reversed = "TGCATGCATGCATGCATGCA";
  pair->upper.position = upperCustom ? -1 : upperPos;
  pair->upper.fixed = upperCustom;
  pair->upper.length = 20;
  pair->lower.sequence = "CCCCGGGGTTTTAAAACCGG";
  pair->lower.reversed = "GGCCAAAATTTTGGGGCCCC";
  pair->lower.position = lowerCustom ? -1 : lowerPos;
  pair->lower.fixed = lowerCustom;
  pair->lower.length = 20;
  pair->tmDifference = tmDiff;
  pair->gcDifference = gcDiff;
  pair->productLength = product;
  return pair;
}

}  // namespace vardelo::test
