#pragma once

#include <stdexcept>
#include <string>

namespace vardelo {

// A file could not be read or written; what() is "<path>: <reason>".
class TFileError final : public std::runtime_error {
 public:
  TFileError(std::string path, std::string reason)
      : std::runtime_error(path + ": " + reason), m_path(std::move(path)), m_reason(std::move(reason)) {}

  const std::string& Path() const { return m_path; }
  const std::string& Reason() const { return m_reason; }

 private:
  std::string m_path;
  std::string m_reason;
};

}  // namespace vardelo
