#pragma once

#include <string>

namespace vardelo::cli {

// The installation's Config.ini: in VARDELO_HOME when set (as the desktop program takes it), else beside
// the executable, else (installed) the user's own in the XDG config folder, else the shipped one;
// empty when none has one.
std::string FindConfig();

}  // namespace vardelo::cli
