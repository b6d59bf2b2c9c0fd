// Times one default primer search started from a document window, offscreen, the way a user runs it
// from the Primer search page: the region is the whole sequence, as `vardelo-cli search` takes it.
// Usage: vardelo_windowsearch FASTA (bench/windowsearch.sh runs it beside vardelo-cli)
// Prints the search's wall and CPU seconds (all threads) and the number of accepted pairs, in one line.
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>

#include <QApplication>
#include <QElapsedTimer>

#include "../tests/gui/docwindowfakes.h"
#include "docwindow/frameparams.h"
#include "search/primerpairlist.h"

namespace {
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

std::string ReadFastaBases(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::string bases;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '>') bases += line;
  return bases;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: " << argv[0] << " FASTA\n";
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::string sequence = ReadFastaBases(argv[1]);
  vardelo::test::TFakeMain main;
  auto window = std::make_unique<vardelo::TChildFormSeq>(main);
  main.Attach(window.get());
  window->resize(800, 600);
  window->show();
  window->Mol().SetSequence(sequence);
  window->Mol().SetFileName(argv[1]);
  window->SetCloseQueryEnabled(false);
  auto* frame = vardelo::test::Part<vardelo::TFrameParams>(*window, "FrameParams");
  frame->Parameters().SetRegionsFromSelection(1, std::int32_t(sequence.size()) - 1);
  frame->UpdateFields();
  app.processEvents();

  QElapsedTimer wall;
  const double cpu = CpuSeconds();
  wall.start();
  vardelo::test::Run(*window, vardelo::TDocCommand::PSSearch);
  while (window->IsSearchRunning()) app.processEvents(QEventLoop::WaitForMoreEvents);
  std::cout << double(wall.nsecsElapsed()) / 1e9 << " " << CpuSeconds() - cpu << " "
            << window->PairList().Count() << "\n";
  return 0;
}
