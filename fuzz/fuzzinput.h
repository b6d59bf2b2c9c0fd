#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace vardelo::fuzz {

// The readers take paths, so every input goes through a file in a per-process folder in memory
// (/dev/shm when present). The folder goes when the process ends.
class TFuzzFolder final {
 public:
  TFuzzFolder() {
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "vardelo-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    m_path = pattern;
  }
  ~TFuzzFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  TFuzzFolder(const TFuzzFolder&) = delete;
  TFuzzFolder& operator=(const TFuzzFolder&) = delete;

  std::string File(std::string_view name) const { return (m_path / name).string(); }

 private:
  std::filesystem::path m_path;
};

inline const TFuzzFolder& Folder() {
  static const TFuzzFolder folder;
  return folder;
}

// Writes the input to `name` in the fuzz folder and returns its path.
inline std::string WriteInput(std::string_view name, const std::uint8_t* data, std::size_t size) {
  const std::string path = Folder().File(name);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) std::abort();
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return path;
}

}  // namespace vardelo::fuzz
