/*
 * Reads and writes whole files. Readers first call CheckReadableFile, which turns each way a path
 * can fail into a TFileError with a short reason, then read the bytes and inflate them when the
 * name marks gzip. WriteFileAtomically fills a hidden temporary file in the target's folder, syncs
 * and closes it, then renames it over the target; TTempFileGuard deletes the temporary on any
 * throw before the rename.
 */
#include "fileio/fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "fileio/gzip.h"

namespace vardelo {

namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

// Removes the temporary file unless the rename succeeded.
class TTempFileGuard final {
 public:
  explicit TTempFileGuard(std::string path) : m_path(std::move(path)) {}
  ~TTempFileGuard() {
    if (!m_path.empty()) ::unlink(m_path.c_str());
  }
  void Release() { m_path.clear(); }

 private:
  std::string m_path;
};

bool WriteAll(int fd, std::string_view bytes, int& err) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  // write may store fewer bytes than asked, or be interrupted by a signal. The loop resumes after
  // the part already written and retries on EINTR, so only a real error stops it.
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

bool RegularFileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::uintmax_t CheckReadableFile(const std::string& path, std::uintmax_t maxSize) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // Any status error counts as missing, so a dangling link also reports No such file.
  if (ec || !std::filesystem::exists(status)) throw TFileError(path, "No such file");
  if (std::filesystem::is_directory(status)) throw TFileError(path, "Is a directory");
  if (!std::filesystem::is_regular_file(status)) throw TFileError(path, "Not a regular file");
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) throw TFileError(path, ec.message());
  if (size > maxSize) throw TFileError(path, "File is too large (over 1 GB)");
  if (::access(path.c_str(), R_OK) != 0) throw TFileError(path, ErrnoText(errno));
  return size;
}

std::string ReadFileBytes(const std::string& path) {
  const auto size = CheckReadableFile(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TFileError(path, ErrnoText(errno));
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(size));
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  // Shrinks to what was actually read, so a file that got shorter after its size was taken yields
  // its shorter content, not trailing zeros.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) throw TFileError(path, "Read error");
  return bytes;
}

std::string ReadFileContent(const std::string& path) {
  std::string bytes = ReadFileBytes(path);
  return HasGzipName(path) ? InflateGzip(path, bytes) : bytes;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_directory(path, ec)) throw TFileError(path, "Is a directory");

  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string tempName = ".";
  // For /data/a.seq the temporary is /data/.a.seq.XXXXXX, with mkstemp filling in the X's; staying
  // in the same folder keeps the rename on one file system.
  tempName.append(target.filename().string()).append(".XXXXXX");
  std::string tempPath = (folder / tempName).string();
  const int fd = ::mkstemp(tempPath.data());
  if (fd < 0) throw TFileError(path, ErrnoText(errno));
  TTempFileGuard guard(tempPath);

  // Keep the permissions of a file being replaced; new files get the usual 0666 minus umask.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) {
    ::fchmod(fd, old.st_mode & 07777);
  } else {
    // The umask can only be read by setting it, so it is set to zero and restored at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }

  int err = 0;
  // A failing fsync stores its errno through the comma expression and yields false, so err keeps
  // the first failure.
  const bool ok = WriteAll(fd, bytes, err) && (::fsync(fd) == 0 || (err = errno, false));
  if (::close(fd) != 0 && ok) err = errno;
  if (!ok || err != 0) throw TFileError(path, ErrnoText(err));
  if (::rename(tempPath.c_str(), path.c_str()) != 0) throw TFileError(path, ErrnoText(errno));
  guard.Release();
}

}  // namespace vardelo
