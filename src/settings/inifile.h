#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vardelo {

// A profile file on disk (Config.ini, Defaults.ini, a project file). Every call reads the file
// afresh and every write reaches the disk at once, through a temporary file and a rename.
// Section and key names match case-insensitively; sections and keys keep file order.
// Integers accept decimal and "$" hexadecimal; strings are cut to 2047 characters.
// Write errors throw TFileError (fileio/fileerror.h) naming the path and the reason.
class IniFile final {
 public:
  explicit IniFile(std::string path);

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
  // The "key=value" lines of a section in file order.
  std::vector<std::string> ReadSectionValues(std::string_view section) const;

 private:
  std::string m_path;
};

}  // namespace vardelo
