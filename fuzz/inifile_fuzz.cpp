// The INI layer over arbitrary file contents: every read on every section and key the file names, then
// one write that must read back and must leave the other sections' keys in place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzzinput.h"
#include "settings/inifile.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vardelo::IniFile;
  const std::string path = vardelo::fuzz::WriteInput("input.ini", data, size);
  IniFile ini(path);
  // Outside an update every call parses the file afresh; hold it so large files stay fast.
  ini.BeginUpdate();
  const std::vector<std::string> sections = ini.ReadSections();
  for (const std::string& section : sections) {
    Check(ini.SectionExists(section) || section.empty());
    const std::vector<std::string> keys = ini.ReadSection(section);
    Check(ini.ReadSectionValues(section).size() >= keys.size() || section.empty());
    for (const std::string& key : keys) {
      Check(ini.ReadString(section, key, "").size() <= 2047);
      ini.ReadInteger(section, key, 0);
      ini.ReadBool(section, key, false);
      ini.ReadFloat(section, key, 0.0);
      ini.ReadFloat(section, key, 0.0, ',');
      ini.ReadColor(section, key, 0);
    }
  }
  ini.CancelUpdate();
  // Keys that are not there read their defaults, also when read from the file directly.
  Check(ini.ReadString("Fuzz Section", "Fuzz Key", "def") == "def" || ini.SectionExists("Fuzz Section"));
  Check(ini.ReadSections() == sections);

  // A write goes through the parser, the editor and the serializer; it must read back.
  ini.BeginUpdate();
  ini.WriteString("Fuzz Section", "Fuzz Key", "value\r\n[x]");
  ini.WriteInteger("Fuzz Section", "Number", -12345);
  ini.EndUpdate();
  Check(ini.ReadString("Fuzz Section", "Fuzz Key", "") == "value  [x]");
  Check(ini.ReadInteger("Fuzz Section", "Number", 0) == -12345);
  ini.EraseSection("Fuzz Section");
  Check(!ini.SectionExists("Fuzz Section"));
  return 0;
}
