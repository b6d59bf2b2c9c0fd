/*
 * Tests for IniFile, checked against the exact bytes left on disk as well as against what it reads
 * back. Each test runs in a temporary folder from TTempDirTest. FileWith writes a fixed text and
 * then opens it, and Bytes reads the raw file rather than IniFile's own view. A plain write goes
 * to disk at once. A TIniUpdate, or a BeginUpdate/EndUpdate pair, instead holds the writes in
 * memory until Commit or EndUpdate. The cases cover CR LF output, case-insensitive names, kept
 * order, typed reads, colour names, length cuts, batched updates and failures.
 */
#include "settings/inifile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "fileio/fileio.h"
#include "settings/colornames.h"
#include "testdir.h"

namespace vardelo {
namespace {

using Strings = std::vector<std::string>;

class IniFileTest : public test::TTempDirTest {
 protected:
  // A file holding `text` exactly.
  IniFile FileWith(const std::string& text) {
    // Every call uses the same name, so a second FileWith in one test replaces the first file.
    const std::string path = PathOf("t.ini");
    WriteFileAtomically(path, text);
    return IniFile(path);
  }
  // Reads the file itself, so the check shows what the last write really stored and not what
  // IniFile holds in memory.
  std::string Bytes(const IniFile& file) { return ReadFileBytes(file.Path()); }
};

TEST_F(IniFileTest, WritesCrLfKeyEqualsValueAndSeparatesNewSections) {
  IniFile file(PathOf("new.ini"));
  file.WriteString("Application", "Appversion", "1.1.2");
  file.WriteInteger("MainForm", "Left", 50);
  file.WriteBool("MainForm", "Visible", true);
  file.WriteString("Application", "AppName", "x");
  // AppName joins the existing [Application] section even though MainForm was written between the
  // two. A section added after other content gets a blank line before its header, and true is
  // stored as 1.
  EXPECT_EQ(Bytes(file),
            "[Application]\r\nAppversion=1.1.2\r\nAppName=x\r\n\r\n[MainForm]\r\nLeft=50\r\nVisible=1\r\n");
}

// A name matched by exact case would read defaults or write a second line for the same key.
TEST_F(IniFileTest, NamesMatchWithoutRegardToCase) {
  IniFile file = FileWith("[Analyse]\r\nNaConc=900\r\n");
  EXPECT_EQ(file.ReadInteger("ANALYSE", "naconc", 0), 900);
  EXPECT_TRUE(file.SectionExists("analyse"));
  file.WriteInteger("aNaLyse", "NACONC", 50);
  // The section and key keep their first spelling; only the value changes.
  EXPECT_EQ(Bytes(file), "[Analyse]\r\nNaConc=50\r\n");
}

// Keys appended at the wrong place or rewritten in another order break project files that list lines.
TEST_F(IniFileTest, KeepsFileOrderCommentsAndBlankLines) {
  // The input uses bare LF, while the expected bytes use CR LF throughout, so any rewrite turns
  // every line end into CR LF. A new key goes after the section's last key and before the blank
  // line that ends the section.
  IniFile file = FileWith("; settings\n[B]\nz=1\na=2\n\n[A]\nm=3\n");
  file.WriteString("B", "a", "20");
  file.WriteString("B", "new", "4");
  file.WriteString("A", "k", "5");
  EXPECT_EQ(file.ReadSection("b"), (Strings{"z", "a", "new"}));
  EXPECT_EQ(file.ReadSectionValues("A"), (Strings{"m=3", "k=5"}));
  EXPECT_EQ(file.ReadSections(), (Strings{"B", "A"}));
  EXPECT_EQ(Bytes(file), "; settings\r\n[B]\r\nz=1\r\na=20\r\nnew=4\r\n\r\n[A]\r\nm=3\r\nk=5\r\n");
}

// A project saved again must have its document sections last, and nothing else may move.
TEST_F(IniFileTest, ErasedAndRewrittenSectionMovesToTheEnd) {
  IniFile file =
      FileWith("[PrimerPair]\r\nPrimer1=AC\r\n[Sequence]\r\nLine0=ACGT\r\n[DIDUrized]\r\nPCRStart=1\r\n");
  // Erasing matches the name in lower case, like any other lookup.
  file.EraseSection("primerpair");
  EXPECT_FALSE(file.SectionExists("PrimerPair"));
  file.WriteString("PrimerPair", "Primer1", "GG");
  // The rewritten section is appended at the end rather than restored to its old place.
  EXPECT_EQ(file.ReadSections(), (Strings{"Sequence", "DIDUrized", "PrimerPair"}));
  EXPECT_EQ(file.ReadString("Sequence", "Line0", ""), "ACGT");
  EXPECT_EQ(file.ReadString("PrimerPair", "Primer1", ""), "GG");
}

TEST_F(IniFileTest, ReadsValuesByTheirTypeRules) {
  // The integer reader trims spaces around " 42 ". It reads $ as a hex prefix ($1F is 31, -$10 is
  // -16), and $FFFFFFFF wraps to -1 in 32 bits. Trailing junk, a fraction, 2147483648 (one above
  // the int32 maximum), an empty value and a missing key all give the caller's default.
  IniFile file = FileWith(
      "[S]\n"
      "dec= 42 \nhex=$1F\nneghex=-$10\nallbits=$FFFFFFFF\ncx=0x10\nneg=-7\n"
      "junk=12abc\nfrac=1.5\nhuge=2147483648\nempty=\n"
      "two=2\nzero=0\nword=yes\n"
      "f1=1.5\nf2=1,5\nf3=-4.5E2\nf4=abc\nf5=.5\n");
  struct Case {
    const char* key;
    std::int32_t expected;
  };
  for (const Case& c : {Case{"dec", 42},
                        {"hex", 31},
                        {"neghex", -16},
                        {"allbits", -1},
                        {"cx", 16},
                        {"neg", -7},
                        {"junk", -99},
                        {"frac", -99},
                        {"huge", -99},
                        {"empty", -99},
                        {"missing", -99}}) {
    EXPECT_EQ(file.ReadInteger("S", c.key, -99), c.expected) << c.key;
  }
  // A boolean is an integer: 2 is on, a word is missing.
  EXPECT_TRUE(file.ReadBool("S", "two", false));
  EXPECT_FALSE(file.ReadBool("S", "zero", true));
  EXPECT_TRUE(file.ReadBool("S", "word", true));
  EXPECT_FALSE(file.ReadBool("S", "word", false));
  EXPECT_TRUE(file.ReadBool("S", "hex", false));

  // A separator passed in decides which character is the decimal point. f3 and f5 use the default
  // separator: "-4.5E2" reads as -450, and a leading ".5" reads as 0.5.
  EXPECT_DOUBLE_EQ(file.ReadFloat("S", "f1", 9, '.'), 1.5);
  EXPECT_DOUBLE_EQ(file.ReadFloat("S", "f1", 9, ','), 9);  // wrong separator: unreadable
  EXPECT_DOUBLE_EQ(file.ReadFloat("S", "f2", 9, ','), 1.5);
  EXPECT_DOUBLE_EQ(file.ReadFloat("S", "f2", 9, '.'), 9);
  EXPECT_DOUBLE_EQ(file.ReadFloat("S", "f3", 9), -450);
  EXPECT_DOUBLE_EQ(file.ReadFloat("S", "f4", 9), 9);
  EXPECT_DOUBLE_EQ(file.ReadFloat("S", "f5", 9), 0.5);
}

TEST_F(IniFileTest, FloatsAreWrittenInShortestGeneralForm) {
  IniFile file(PathOf("f.ini"));
  struct Case {
    double value;
    char separator;
    const char* text;
  };
  // Whole values print without decimals, and the exponent is a capital E with no plus sign or
  // leading zeros. At most 15 significant digits are kept, so 2/3 becomes 0.666666666666667, and
  // -0.0 prints as 0.
  for (const Case& c : {Case{1.5, '.', "1.5"},
                        {1.5, ',', "1,5"},
                        {0.1, '.', "0.1"},
                        {65, '.', "65"},
                        {-4.5, ',', "-4,5"},
                        {1e20, '.', "1E20"},
                        {1.5e-6, '.', "1.5E-6"},
                        {123456789012345678.0, '.', "1.23456789012346E17"},
                        {2.0 / 3.0, '.', "0.666666666666667"},
                        {-0.0, '.', "0"}}) {
    file.WriteFloat("F", "v", c.value, c.separator);
    EXPECT_EQ(file.ReadString("F", "v", ""), c.text);
    // The tolerance is relative to the value, because a 15-digit text cannot always give back the
    // exact double; for 0 it is exactly 0.
    EXPECT_NEAR(file.ReadFloat("F", "v", 99, c.separator), c.value, std::abs(c.value) * 1e-14) << c.text;
  }
}

// clPurple's value and the "$00BBGGRR" form are what other installations' files hold.
TEST_F(IniFileTest, ColoursByNameOrHexRoundTrip) {
  struct Case {
    std::uint32_t value;
    const char* text;
  };
  IniFile file(PathOf("c.ini"));
  // Values are stored as 0x00BBGGRR, so red is the low byte (0x0000FF) and blue the high one
  // (0xFF0000). Named colours are written by name, and any other colour as $00 followed by six hex
  // digits.
  for (const Case& c : {Case{0x800080, "clPurple"},
                        {0x0000FF, "clRed"},
                        {0xFF0000, "clBlue"},
                        {0x000080, "clMaroon"},
                        {0x008080, "clOlive"},
                        {0x808000, "clTeal"},
                        {0xFFFF00, "clAqua"},
                        {0xC0DCC0, "clMoneyGreen"},
                        {0xF0CAA6, "clSkyBlue"},
                        {0xF0FBFF, "clCream"},
                        {0xA4A0A0, "clMedGray"},
                        {0xFF000005, "clWindow"},
                        {0x123456, "$00123456"},
                        {0x00ABCDEF, "$00ABCDEF"}}) {
    file.WriteColor("V", "UpperColor", c.value);
    EXPECT_EQ(file.ReadString("V", "UpperColor", ""), c.text);
    EXPECT_EQ(file.ReadColor("V", "UpperColor", 1), c.value) << c.text;
  }
  // Reading accepts a name in any case, a $ hex value or plain decimal: 255 is red. "purple"
  // without the cl prefix matches nothing and gives the default 1.
  IniFile named = FileWith("[V]\r\na=CLPURPLE\r\nb=$00FF0000\r\nc=255\r\nd=purple\r\n");
  EXPECT_EQ(named.ReadColor("V", "a", 1), 0x800080u);
  EXPECT_EQ(named.ReadColor("V", "b", 1), kColorBlue);
  EXPECT_EQ(named.ReadColor("V", "c", 1), kColorRed);
  EXPECT_EQ(named.ReadColor("V", "d", 1), 1u);
}

// System colours are left to the user interface by index; everything else has its own value.
TEST(ColorNamesTest, SystemColorIndexes) {
  // A system colour keeps its index in the low byte under a high byte of FF, as clWindow
  // 0xFF000005 gives index 5. $FE000005 has a different high byte, and $FF000040 is past the named
  // indexes, so neither yields an index; neither do clNone nor clDefault.
  const struct {
    std::string_view text;
    std::optional<int> index;
  } cases[] = {{"clScrollBar", 0},          {"clWindow", 5},
               {"clHighlight", 13},         {"clBtnFace", 15},
               {"clMenuBar", 30},           {"clRed", std::nullopt},
               {"clNone", std::nullopt},    {"clDefault", std::nullopt},
               {"$FF000040", std::nullopt}, {"$FE000005", std::nullopt}};
  for (const auto& c : cases) {
    const auto color = StringToColor(c.text);
    ASSERT_TRUE(color) << c.text;
    EXPECT_EQ(SystemColorIndex(*color), c.index) << c.text;
  }
}

// A longer value would overflow the classic 2048-byte read buffer; lists of lines are not cut.
TEST_F(IniFileTest, StringsAreCutTo2047Characters) {
  // The 3000-character value is written whole; only ReadString cuts it, keeping its first 2047
  // characters.
  IniFile file(PathOf("s.ini"));
  const std::string longText(3000, 'A');
  file.WriteString("Sequence", "Line0", longText);
  EXPECT_EQ(file.ReadString("Sequence", "Line0", ""), longText.substr(0, 2047));
  EXPECT_EQ(file.ReadSectionValues("Sequence"), (Strings{"Line0=" + longText}));
}

// A project's sequence section has as many keys as the sequence needs; none may be lost or reordered.
TEST_F(IniFileTest, ManyKeysListedInOrderAndWrittenOnceInAnUpdate) {
  IniFile file(PathOf("big.vdp"));
  file.WriteString("DIDUrized", "PCRStart", "1");
  constexpr int kLines = 20000;
  {
    // Until Commit, every write stays in this object: a fresh IniFile on the same path still sees
    // an empty section.
    TIniUpdate update(file);
    for (int i = 0; i < kLines; ++i) file.WriteString("Sequence", "Line" + std::to_string(i), "ACGT");
    EXPECT_EQ(IniFile(file.Path()).ReadSection("Sequence").size(), 0u);  // not on disk yet
    EXPECT_EQ(file.ReadSection("Sequence").size(), std::size_t{kLines});
    update.Commit();
  }
  const Strings keys = IniFile(file.Path()).ReadSection("Sequence");
  ASSERT_EQ(keys.size(), std::size_t{kLines});
  // Checks every 997th key, which spreads samples over the whole section without 20000 separate
  // checks.
  for (int i = 0; i < kLines; i += 997) EXPECT_EQ(keys[i], "Line" + std::to_string(i));
  // The section written before the update is still there after the batched rewrite.
  EXPECT_EQ(file.ReadString("DIDUrized", "PCRStart", ""), "1");
}

TEST_F(IniFileTest, CancelledUpdateLeavesTheFileAlone) {
  IniFile file = FileWith("[A]\r\nk=1\r\n");
  {
    // The update is destroyed without Commit, so both the write and the erase are dropped.
    TIniUpdate update(file);
    file.WriteString("A", "k", "2");
    file.EraseSection("A");
  }
  EXPECT_EQ(Bytes(file), "[A]\r\nk=1\r\n");
}

TEST_F(IniFileTest, MissingFileReadsDefaultsAndEraseCreatesNothing) {
  IniFile file(PathOf("absent.ini"));
  EXPECT_EQ(file.ReadString("A", "k", "def"), "def");
  EXPECT_EQ(file.ReadInteger("MainForm", "Width", 600), 600);
  EXPECT_FALSE(file.SectionExists("A"));
  EXPECT_TRUE(file.ReadSection("A").empty());
  // Erasing from a missing file has nothing to remove and leaves the path absent.
  file.EraseSection("A");
  EXPECT_FALSE(std::filesystem::exists(file.Path()));
}

TEST_F(IniFileTest, WriteFailuresThrowAndLeaveTheOldFile) {
  // Writing into a path whose folder is missing throws TFileError.
  IniFile inMissingFolder(PathOf("no/such/dir/x.ini"));
  EXPECT_THROW(inMissingFolder.WriteString("A", "k", "v"), TFileError);
  // m_dir is the temp folder itself, which cannot be written as a file. The following read returns
  // the default, so a failed write does not leave its value behind in memory.
  IniFile folder(m_dir.string());
  EXPECT_THROW(folder.WriteString("A", "k", "v"), TFileError);
  EXPECT_EQ(folder.ReadString("A", "k", "def"), "def");
}

// A value holding a line break must not inject a section or key into the file.
TEST_F(IniFileTest, LineBreaksInValuesCannotBreakTheLayout) {
  IniFile file(PathOf("b.ini"));
  // The value holds CR LF and a section header, yet after the write there is still no Evil section
  // and A still holds only k.
  file.WriteString("A", "k", "x\r\n[Evil]\r\nPCRStart=5");
  EXPECT_FALSE(file.SectionExists("Evil"));
  EXPECT_EQ(file.ReadSection("A"), (Strings{"k"}));
  // A key holding '=', a section name holding ']' and an empty key are refused before anything is
  // written.
  EXPECT_THROW(file.WriteString("A", "a=b", "v"), std::invalid_argument);
  EXPECT_THROW(file.WriteString("A]", "k", "v"), std::invalid_argument);
  EXPECT_THROW(file.WriteString("A", "", "v"), std::invalid_argument);
}

// Rewriting an existing file that could not be read would throw away its contents.
TEST_F(IniFileTest, UnreadableFileIsNotReplaced) {
  IniFile file = FileWith("[A]\r\nk=1\r\n");
  // One byte past kMaxReadableFileSize puts the file just beyond the reader's limit.
  const auto oversize = kMaxReadableFileSize + 1;
  std::filesystem::resize_file(file.Path(), oversize);  // sparse: refused by the reader
  // The unreadable file reads as empty and gives the default. A direct write throws, and so does
  // EndUpdate, even though BeginUpdate let the write through. The unchanged size shows the file
  // was never replaced.
  EXPECT_EQ(file.ReadString("A", "k", "def"), "def");
  EXPECT_THROW(file.WriteString("A", "j", "2"), TFileError);
  file.BeginUpdate();
  file.WriteString("A", "j", "2");
  EXPECT_THROW(file.EndUpdate(), TFileError);
  EXPECT_EQ(std::filesystem::file_size(file.Path()), oversize);
}

}  // namespace
}  // namespace vardelo
