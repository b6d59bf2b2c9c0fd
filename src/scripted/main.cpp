// The desktop program with the script hooks: for scripts/screenshot.sh and the tests that start the
// program as a process. Not shipped.
#include <QApplication>

#include "scripted/testhooks.h"
#include "shell/startup.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  vardelo::SetUpApplication(application);
  return vardelo::RunVardelo(application, vardelo::TestHooks());
}
