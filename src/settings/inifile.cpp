#include "settings/inifile.h"

namespace vardelo {

IniFile::IniFile(std::string path) : m_path(std::move(path)) {}

std::string IniFile::ReadString(std::string_view, std::string_view, std::string_view def) const {
  return std::string(def);
}
std::int32_t IniFile::ReadInteger(std::string_view, std::string_view, std::int32_t def) const { return def; }
bool IniFile::ReadBool(std::string_view, std::string_view, bool def) const { return def; }
double IniFile::ReadFloat(std::string_view, std::string_view, double def, char) const { return def; }
std::uint32_t IniFile::ReadColor(std::string_view, std::string_view, std::uint32_t def) const { return def; }
void IniFile::WriteString(std::string_view, std::string_view, std::string_view) {}
void IniFile::WriteInteger(std::string_view, std::string_view, std::int32_t) {}
void IniFile::WriteBool(std::string_view, std::string_view, bool) {}
void IniFile::WriteFloat(std::string_view, std::string_view, double, char) {}
void IniFile::WriteColor(std::string_view, std::string_view, std::uint32_t) {}
bool IniFile::SectionExists(std::string_view) const { return false; }
void IniFile::EraseSection(std::string_view) {}
std::vector<std::string> IniFile::ReadSection(std::string_view) const { return {}; }
std::vector<std::string> IniFile::ReadSectionValues(std::string_view) const { return {}; }

}  // namespace vardelo
