// How the INI layer splits hand-made or foreign files into lines: line ends of every kind, a missing
// final break, NUL and high bytes, very long lines and a byte order mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/fileio.h"
#include "settings/inifile.h"
#include "testdir.h"

namespace vardelo {
namespace {

using namespace std::string_literals;
using Strings = std::vector<std::string>;

class IniFileLinesTest : public test::TTempDirTest {};

TEST_F(IniFileLinesTest, ReadsEveryKindOfLine) {
  const struct {
    const char* name;
    std::string text;
    std::string section;
    Strings keys;
    std::string key;
    std::string value;
  } cases[] = {
      {"CR LF", "[A]\r\nk=1\r\nj=2\r\n", "A", {"k", "j"}, "j", "2"},
      {"LF, no final break", "[A]\nk=1\nj=2", "A", {"k", "j"}, "j", "2"},
      {"CR only", "[A]\rk=1\rj=2\r", "A", {"k", "j"}, "j", "2"},
      {"CR only, no final break", "[A]\rk=1\rj=2", "A", {"k", "j"}, "j", "2"},
      {"mixed, LF CR is two breaks", "[A]\n\rk=1\r\r\nj=2", "A", {"k", "j"}, "k", "1"},
      {"NUL ends neither the line nor the file", "[A]\r\nk=a\0b\r\nj=2\0\r\n"s, "A", {"k", "j"}, "k", "a\0b"s},
      {"high bytes are ordinary characters", "[S\xE9q]\r\ncl\xE9=\xE9\xFF\r\n", "S\xE9q", {"cl\xE9"}, "cl\xE9",
       "\xE9\xFF"},
      {"byte order mark", "\xEF\xBB\xBF[A]\r\nk=1\r\n", "A", {"k"}, "k", "1"},
      {"long line", "[A]\r\nk=" + std::string(100000, 'x') + "\r\nj=2", "A", {"k", "j"}, "j", "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = PathOf("t.ini");
    WriteFileAtomically(path, c.text);
    const IniFile file(path);
    EXPECT_EQ(file.ReadSection(c.section), c.keys);
    EXPECT_EQ(file.ReadString(c.section, c.key, "def"), c.value);
  }
}

// A long value is cut for a string read, but the section's lines keep it whole (project sequences).
TEST_F(IniFileLinesTest, LongLinesAreKeptWholeInSectionLines) {
  const std::string value(100000, 'A');
  WriteFileAtomically(PathOf("t.ini"), "[Sequence]\rLine0=" + value);
  const IniFile file(PathOf("t.ini"));
  EXPECT_EQ(file.ReadString("Sequence", "Line0", "").size(), 2047u);
  EXPECT_EQ(file.ReadSectionValues("Sequence"), Strings{"Line0=" + value});
}

// Writing into a foreign file keeps every line it had and writes CR LF from then on.
TEST_F(IniFileLinesTest, WritingIntoACrOnlyFileKeepsItsKeys) {
  const std::string path = PathOf("t.ini");
  WriteFileAtomically(path, "; note\r[A]\rk=1\r[B]\rj=2");
  IniFile file(path);
  file.WriteString("A", "n", "3");
  EXPECT_EQ(ReadFileBytes(path), "; note\r\n[A]\r\nk=1\r\nn=3\r\n[B]\r\nj=2\r\n");
}

}  // namespace
}  // namespace vardelo
