#include "cli/documentinput.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <vector>

#include "cli/commands.h"
#include "document/primermolinfo.h"
#include "fileio/fileerror.h"
#include "fileio/fileio.h"
#include "fileio/gzip.h"

namespace vardelo::cli {

void Fail(const std::string& path, const std::string& reason) {
  std::cerr << "vardelo-cli: " << path << ": " << reason << '\n';
  SetExitCode(1);
}

std::string InputProblem(const std::string& path) {
  try {
    if (CheckReadableFile(path) == 0) return "File is empty";
  } catch (const TFileError& error) {
    return error.Reason();
  }
  // Compressed bytes are binary; what they hold is judged while they are read.
  if (HasGzipName(path)) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return "Cannot be read";
  std::vector<char> head(65536);
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  const auto read = static_cast<std::size_t>(in.gcount());
  // Text formats never hold NUL bytes; binary files (sequencing traces, archives) always do early on.
  if (std::find(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(read), '\0') !=
      head.begin() + static_cast<std::ptrdiff_t>(read)) {
    return "Binary file, not a sequence file";
  }
  return {};
}

bool OpenDocument(const std::string& path, TPrimerMolInfo& doc) {
  if (const std::string problem = InputProblem(path); !problem.empty()) {
    Fail(path, problem);
    return false;
  }
  std::vector<std::string> messages;
  doc.OnError = [&](TMolInfo&, const std::string& message) { messages.push_back(message); };
  try {
    doc.OpenFromFile(path);
  } catch (const TFileError& error) {
    Fail(error.Path(), error.Reason());
    return false;
  }
  doc.OnError = nullptr;
  if (!messages.empty()) {
    Fail(path, messages.back());
    return false;
  }
  // A project without a sequence empties the document without a message.
  if (doc.SeqLength() == 0) {
    Fail(path, kMsgNotRecognized);
    return false;
  }
  return true;
}

}  // namespace vardelo::cli
