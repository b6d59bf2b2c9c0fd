// The sequence editor on a 5 Mb sequence at its default size: typing a letter, pasting, undoing a
// paste and scrolling to any place, each with the repaint that follows. Runs offscreen
// (QT_QPA_PLATFORM=offscreen is set when no platform is chosen).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QString>

#include "docwindow/baseseqedit.h"
#include "docwindow/insertseqform.h"
#include "docwindow/seqmemo.h"
#include "guikit/mainservices.h"
#include "guikit/prompt.h"

namespace {

using namespace vardelo;

constexpr int kSequenceLength = 5'000'000;

QApplication& App() {
  static int argc = 1;
  static char name[] = "vardelo_editor_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

QString MakeSequence(int length) {
  QString seq(length, QLatin1Char('A'));
  std::uint32_t state = 2024;
  for (QChar& base : seq) {
    state = state * 1664525U + 1013904223U;
    base = QLatin1Char("ACGT"[state >> 30]);
  }
  return seq;
}

class TSilentPrompt final : public TPrompt {
 public:
  void Error(const QString&) override {}
  void Information(const QString&, const QString&) override {}
  TPromptAnswer AskYesNoCancel(const QString&) override { return TPromptAnswer::Ok; }
  TPromptAnswer AskOkCancel(const QString&) override { return TPromptAnswer::Ok; }
};

// The editor asks nothing of its main window while typing, pasting and scrolling.
class TBenchMain final : public TMainServices {
 public:
  QString ApplicationDir() const override { return {}; }
  QString AppVersion() const override { return {}; }
  QString TessaronPath() const override { return {}; }
  QString WorkingDir() const override { return {}; }
  void SetWorkingDir(const QString&) override {}
  TPrompt& Prompt() override { return m_prompt; }
  QString AskSaveSequenceFileName(const QString&) override { return {}; }
  QString AskSaveResultsFileName(const QString&) override { return {}; }
  QString AskSaveOrderSheetFileName(const QString&) override { return {}; }
  QPrinter& Printer() override { std::abort(); }
  std::optional<TPrintChoice> AskPrintRange(int) override { return std::nullopt; }
  QSpinBox* UpperLengthField() override { return nullptr; }
  QSpinBox* LowerLengthField() override { return nullptr; }
  void DocumentStateChanged(QWidget*) override {}
  void SetSaveMenu(QMenu*) override {}
  void UpdateStatusBar() override {}
  QString BorrowFileOpen() override { return {}; }
  QAction* MainAction(TMainCommand) override { return nullptr; }

 private:
  TSilentPrompt m_prompt;
};

TInsertSeqForm& Editor() {
  App();
  static TBenchMain main;
  static std::unique_ptr<TInsertSeqForm> editor;
  if (!editor) {
    editor = std::make_unique<TInsertSeqForm>(main);
    editor->show();
    editor->SeqEdit()->SetText(MakeSequence(kSequenceLength));
    editor->SeqEdit()->MemoS()->setFocus();
  }
  return *editor;
}

// Paints the text box with its numbers column as the screen would.
void Repaint(TInsertSeqForm& editor) {
  static QImage image(editor.SeqEdit()->size(), QImage::Format_ARGB32_Premultiplied);
  editor.SeqEdit()->render(&image);
  benchmark::DoNotOptimize(image.constBits());
}

// One typed letter in the middle of the genome, shown.
void BM_TypeLetter(benchmark::State& state) {
  TInsertSeqForm& editor = Editor();
  TSeqMemo* memo = editor.SeqEdit()->MemoS();
  memo->Select(kSequenceLength / 2, 0);
  for (auto _ : state) {
    memo->Type(QStringLiteral("G"));
    Repaint(editor);
  }
  editor.SeqEdit()->SetText(MakeSequence(kSequenceLength));
}
BENCHMARK(BM_TypeLetter)->Unit(benchmark::kMillisecond);

// Pasting 1 kb into the middle of the genome, then undoing it.
void BM_PasteKilobaseAndUndo(benchmark::State& state) {
  TInsertSeqForm& editor = Editor();
  TSeqMemo* memo = editor.SeqEdit()->MemoS();
  QApplication::clipboard()->setText(MakeSequence(1000).toLower());
  for (auto _ : state) {
    memo->Select(kSequenceLength / 3, 0);
    memo->Paste();
    Repaint(editor);
    memo->Undo();
    Repaint(editor);
  }
}
BENCHMARK(BM_PasteKilobaseAndUndo)->Unit(benchmark::kMillisecond);

// Pasting a whole 5 Mb genome over the whole text.
void BM_PasteGenome(benchmark::State& state) {
  TInsertSeqForm& editor = Editor();
  TSeqMemo* memo = editor.SeqEdit()->MemoS();
  QApplication::clipboard()->setText(MakeSequence(kSequenceLength));
  for (auto _ : state) {
    memo->SelectAll();
    memo->Paste();
    Repaint(editor);
  }
}
BENCHMARK(BM_PasteGenome)->Unit(benchmark::kMillisecond);

// Scrolling to places spread over the whole genome.
void BM_ScrollAnywhere(benchmark::State& state) {
  TInsertSeqForm& editor = Editor();
  TSeqMemo* memo = editor.SeqEdit()->MemoS();
  std::uint32_t seed = 7;
  for (auto _ : state) {
    seed = seed * 1664525U + 1013904223U;
    memo->ScrollToLine(int(seed % std::uint32_t(memo->LineCount())));
    Repaint(editor);
  }
}
BENCHMARK(BM_ScrollAnywhere)->Unit(benchmark::kMillisecond);

}  // namespace
