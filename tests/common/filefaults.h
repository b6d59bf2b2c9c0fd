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

// Takes write permission from a folder for its lifetime. Root ignores permissions, so a root process
// also acts as "nobody" meanwhile (effective ids only, so it can switch back); the folder stays
// readable and searchable for that user.
class TReadOnlyFolder final {
 public:
  explicit TReadOnlyFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {
    using std::filesystem::perms;
    std::filesystem::permissions(m_folder, perms::owner_write | perms::group_write | perms::others_write,
                                 std::filesystem::perm_options::remove);
    if (::geteuid() == 0) {
      std::filesystem::permissions(m_folder, perms::others_read | perms::others_exec,
                                   std::filesystem::perm_options::add);
      m_droppedRoot = DropRoot();
    }
  }
  ~TReadOnlyFolder() {
    if (m_droppedRoot) RegainRoot();
    std::error_code ec;
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ec);
  }
  TReadOnlyFolder(const TReadOnlyFolder&) = delete;
  TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

  // False only for a root process that may not change its effective ids (no CAP_SETUID).
  static bool Effective() {
    if (::geteuid() != 0) return true;
    if (!DropRoot()) return false;
    RegainRoot();
    return true;
  }

 private:
  static constexpr uid_t kNobody = 65534;
  static bool DropRoot() {
    if (::setegid(kNobody) != 0) return false;
    if (::seteuid(kNobody) == 0) return true;
    (void)::setegid(0);
    return false;
  }
  static void RegainRoot() {
    (void)::seteuid(0);
    (void)::setegid(0);
  }

  std::filesystem::path m_folder;
  bool m_droppedRoot = false;
};

}  // namespace vardelo::testing
