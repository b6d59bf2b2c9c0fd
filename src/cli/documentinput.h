#pragma once

#include <string>

namespace vardelo {
class TPrimerMolInfo;
}

namespace vardelo::cli {

// "vardelo-cli: PATH: REASON" on stderr; the exit code becomes 1.
void Fail(const std::string& path, const std::string& reason);

// What the document would not tell apart from a sequence file: folders, missing, empty and binary
// files are refused here with their own reason. Empty when the file may be opened.
std::string InputProblem(const std::string& path);

// Opens `path` through the document; false (with a message on stderr, exit code 1) when nothing
// usable was read.
bool OpenDocument(const std::string& path, TPrimerMolInfo& doc);

}  // namespace vardelo::cli
