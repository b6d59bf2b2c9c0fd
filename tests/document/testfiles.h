/*
 * Helpers shared by the document tests: a scratch folder under the system temp folder that is
 * deleted with its contents when it goes out of scope, whole-file writes and reads in binary mode,
 * the document's own filter applied to raw reader text, and a repeating base pattern of any wanted
 * length.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/nucleotides.h"

namespace vardelo::testing {

// A fresh folder under the system temp folder, removed with everything in it.
class TTempFolder final {
 public:
  TTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vardelo-doc-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so the buffer then holds the real name; if it fails,
    // m_path stays empty.
    if (::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~TTempFolder() {
    std::error_code ec;
    // Owner rights are added back first, so a test that made the folder read-only cannot stop
    // remove_all; both calls report errors through ec instead of throwing.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  std::string File(std::string_view name) const { return (m_path / name).string(); }
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

inline void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the document keeps of raw reader text.
inline std::string Filtered(std::string_view raw) {
  std::string sequence;
  std::string complement;
  FilterSequence(raw, true, true, sequence, complement);
  return sequence;
}

// A recognisable test sequence of `length` bases.
inline std::string Bases(std::size_t length) {
  static constexpr std::string_view kPattern = "ACGTTGCAAGGCTTAACCGTATG";
  std::string bases;
  // The 23-letter pattern repeats, so Bases(25) is the whole pattern followed by "AC".
  for (std::size_t i = 0; i < length; ++i) bases += kPattern[i % kPattern.size()];
  return bases;
}

}  // namespace vardelo::testing
