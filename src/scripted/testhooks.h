#pragma once

#include <QString>

#include "shell/startup.h"

namespace vardelo {

class TMainVardeloForm;

// Hooks for scripts and tests, built into vardelo-scripted only, off unless their environment
// variable is set:
// VARDELO_SCREENSHOT_DIR=DIR steps the program through its main states, writes one PNG per state
// into DIR and quits; VARDELO_TEST_LOG=FILE appends "<pid> started" once the main window shows
// and "<pid> opened <path> <0|1>" after each open.
void PrepareTestHooks(TMainVardeloForm& form);
// True when a hook opens `commandLineFile` itself (the command-line timer must then not).
bool StartTestHooks(TMainVardeloForm& form, const QString& commandLineFile);
// Both, for RunVardelo.
TStartupHooks TestHooks();

}  // namespace vardelo
