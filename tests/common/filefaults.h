#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

// Ways to make a save fail half-way in a test, for any layer's tests.
namespace vardelo::testing {

// Makes writes beyond `bytes` fail with EFBIG for its lifetime, as a full disk would; unlike a
// read-only folder this holds for root too.
class TWriteLimit final {
 public:
  explicit TWriteLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    struct rlimit limit = m_old;
    limit.rlim_cur = bytes;
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TWriteLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }
  TWriteLimit(const TWriteLimit&) = delete;
  TWriteLimit& operator=(const TWriteLimit&) = delete;

 private:
  struct rlimit m_old {};
  void (*m_oldHandler)(int) = SIG_DFL;
};

// Takes write permission from a folder for its lifetime. Root writes anyway, so tests skip then.
class TReadOnlyFolder final {
 public:
  explicit TReadOnlyFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                               std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
  }
  ~TReadOnlyFolder() {
    std::error_code ec;
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ec);
  }
  TReadOnlyFolder(const TReadOnlyFolder&) = delete;
  TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

  static bool Effective() { return ::geteuid() != 0; }

 private:
  std::filesystem::path m_folder;
};

}  // namespace vardelo::testing
