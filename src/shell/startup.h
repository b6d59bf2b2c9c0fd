#pragma once

#include <functional>

class QApplication;
class QString;

namespace vardelo {

class TMainVardeloForm;

// What a scripted build adds to the start-up; the shipped program has none.
struct TStartupHooks {
  // Before the main window is created from its settings.
  std::function<void(TMainVardeloForm&)> Prepare;
  // Once the main window shows; true when the hook opens the command-line file itself.
  std::function<bool(TMainVardeloForm&, const QString&)> Start;
};

// The start-up of the desktop program on a created QApplication: hands the command-line file to a
// running instance of the same user and ends, or becomes the running instance with its main
// window and runs the event loop. Returns the process exit code.
int RunVardelo(QApplication& application, const TStartupHooks& hooks = {});

// Application name, style and a readable default font.
void SetUpApplication(QApplication& application);

}  // namespace vardelo
