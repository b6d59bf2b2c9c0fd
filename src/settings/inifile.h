#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vardelo {

// A profile file on disk (Config.ini, Defaults.ini, a project file). Every call reads the file
// afresh and every write reaches the disk at once, through a temporary file and a rename.
// Section and key names match case-insensitively; sections and keys keep file order.
// Integers accept decimal and "$" hexadecimal; strings are cut to 2047 characters.
// Write errors throw TFileError (fileio/fileerror.h) naming the path and the reason; a file that
// cannot be read (missing, a folder, unreadable) reads as empty. Lines are written with CR LF ends
// as "key=value"; names and values are read with surrounding blanks removed, and lines starting
// with ";" are comments that stay where they are.
// Names must not be empty, hold line breaks, start with "[" or ";" nor (keys) hold "=", and section
// names must not hold "]": such a name throws std::invalid_argument. Line breaks inside a written
// value become blanks, so a value can never break the file's layout.
class IniFile final {
 public:
  explicit IniFile(std::string path);
  ~IniFile();
  // A copy names the same file; it does not share an update in progress.
  IniFile(const IniFile& other);
  IniFile& operator=(const IniFile& other);

  const std::string& Path() const { return m_path; }

  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t def) const;
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  // Floats are written and read with the given decimal separator.
  double ReadFloat(std::string_view section, std::string_view key, double def,
                   char decimalSeparator = '.') const;
  // Colours as 0x00BBGGRR; by name ("clRed") or "$00BBGGRR".
  std::uint32_t ReadColor(std::string_view section, std::string_view key, std::uint32_t def) const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  void WriteFloat(std::string_view section, std::string_view key, double value, char decimalSeparator = '.');
  void WriteColor(std::string_view section, std::string_view key, std::uint32_t value);

  bool SectionExists(std::string_view section) const;
  void EraseSection(std::string_view section);
  // The keys of a section in file order.
  std::vector<std::string> ReadSection(std::string_view section) const;
  // The "key=value" lines of a section in file order, values not cut.
  std::vector<std::string> ReadSectionValues(std::string_view section) const;
  // The section names in file order.
  std::vector<std::string> ReadSections() const;

  // Bulk work: between BeginUpdate and EndUpdate the file is read once and held in memory, reads and
  // writes use that copy, and EndUpdate writes it once (only when something changed; throws
  // TFileError). Calls nest; only the outermost EndUpdate writes. CancelUpdate leaves a level without
  // writing; when the outermost level is cancelled, the held changes are dropped.
  // Outside an update every write reaches the disk at once.
  void BeginUpdate();
  void EndUpdate();
  void CancelUpdate();
  bool Updating() const { return m_updateDepth > 0; }

 private:
  class TContent;
  struct THeld;

  // Runs `read` on the held content, or on the file read afresh.
  template <typename Read>
  auto Inspect(Read read) const;
  // Runs `change` on the content and writes it unless an update holds it.
  template <typename Change>
  void Modify(Change change);

  std::string m_path;
  std::unique_ptr<THeld> m_held;
  int m_updateDepth = 0;
};

// Holds `file` in an update for its lifetime; Commit() writes, leaving without it cancels.
class TIniUpdate final {
 public:
  explicit TIniUpdate(IniFile& file) : m_file(file) { m_file.BeginUpdate(); }
  ~TIniUpdate() {
    if (!m_done) m_file.CancelUpdate();
  }
  TIniUpdate(const TIniUpdate&) = delete;
  TIniUpdate& operator=(const TIniUpdate&) = delete;

  void Commit() {
    m_done = true;
    m_file.EndUpdate();
  }

 private:
  IniFile& m_file;
  bool m_done = false;
};

}  // namespace vardelo
