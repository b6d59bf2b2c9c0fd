#pragma once

#include <string>
#include <string_view>

namespace vardelo {

// The last component of `path` (file system bytes, UTF-8) as Latin-1 text for a report: a
// character outside Latin-1 reads "?" (two for one beyond the 16-bit range), and so does each
// byte that starts no valid UTF-8 sequence, as the window's own text conversion gives them.
std::string ReportFileName(std::string_view path);

}  // namespace vardelo
