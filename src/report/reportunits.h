#pragma once

#include <string>

namespace vardelo::report {

// Latin-1 bytes of the reports' units: º (0xBA) and ° (0xB0) are two different units, as printed.
inline const std::string kAcute = "\xB4";
inline const std::string kOrdinalC =
    " \xBA"
    "C";
inline const std::string kDegreeC =
    " \xB0"
    "C";
inline const std::string kMicro = "\xB5";

}  // namespace vardelo::report
