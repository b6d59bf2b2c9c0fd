#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fileio/fileio.h"
#include "richtext/richtextfile.h"
#include "richtext/rtf.h"

namespace vardelo {
namespace {

class RichTextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() /
            ("vardelo_richtext_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_dir);
    TCharFormat bold;
    bold.Bold = true;
    m_document.AddLine("Search canceled by user!", bold, {TAlignment::Left, 20, 0, 0});
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  std::string Path(const char* name) const { return (m_dir / name).string(); }

  std::filesystem::path m_dir;
  TRichDocument m_document;
};

TEST_F(RichTextFileTest, ExtensionChoosesTheFormat) {
  const struct {
    const char* name;
    bool rtf;
  } cases[] = {
      {"report.rtf", true}, {"report.RTF", false}, {"x.TXT.rtf", true}, {"notes.txt", false}, {"rtf", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsRtfFileName(c.name), c.rtf);
    SaveRichTextFile(Path(c.name), m_document);
    const std::string bytes = ReadFileBytes(Path(c.name));
    EXPECT_EQ(bytes.starts_with("{\\rtf1"), c.rtf);
    if (!c.rtf) {
      EXPECT_EQ(bytes, "Search canceled by user!\r\n");
    }
    EXPECT_EQ(LoadRichTextFile(Path(c.name)).Paragraphs.at(0).Runs.at(0).Format.Bold, c.rtf);
  }
}

TEST_F(RichTextFileTest, RtfFileRoundTripsAndOverwrites) {
  SaveRtfFile(Path("1Log.rtf"), TRichDocument{});
  SaveRtfFile(Path("1Log.rtf"), m_document);
  EXPECT_EQ(LoadRichTextFile(Path("1Log.rtf")), m_document);
}

// A failed save must raise, not report success.
TEST_F(RichTextFileTest, MissingFolderThrows) {
  EXPECT_THROW(SaveRichTextFile(Path("no/such/folder/x.rtf"), m_document), TFileError);
  EXPECT_THROW(LoadRichTextFile(Path("missing.rtf")), TFileError);
}

}  // namespace
}  // namespace vardelo
