#pragma once

class QApplication;

namespace vardelo {

// The start-up of the desktop program on a created QApplication: hands the command-line file to a
// running instance of the same user and ends, or becomes the running instance with its main
// window and runs the event loop. Returns the process exit code.
int RunVardelo(QApplication& application);

// Application name, style and a readable default font.
void SetUpApplication(QApplication& application);

}  // namespace vardelo
