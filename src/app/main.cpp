#include <QApplication>

#include "shell/startup.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  vardelo::SetUpApplication(application);
  return vardelo::RunVardelo(application);
}
