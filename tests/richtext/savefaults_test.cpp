// The results and log files under faults: a full disk or a folder without write permission must
// leave the old file whole and name the path and the reason; an oversized file is refused on load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "../common/filefaults.h"
#include "fileio/fileio.h"
#include "richtext/richtextfile.h"

namespace vardelo {
namespace {

class RichTextFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vardelo-rtf-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    for (int i = 0; i < 400; ++i) m_document.AddLine("A results line long enough to fill a few blocks", {});
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(m_dir, ec);
  }
  std::string Old(const char* name) const {
    const std::string path = (m_dir / name).string();
    std::ofstream(path, std::ios::binary) << "old report\r\n";
    return path;
  }
  void ExpectFailsCleanly(const std::string& path, bool readOnly) {
    for (const bool rtfWriter : {false, true}) {
      SCOPED_TRACE(path + (rtfWriter ? " SaveRtfFile" : " SaveRichTextFile"));
      try {
        std::optional<testing::TWriteLimit> full;
        std::optional<testing::TReadOnlyFolder> locked;
        if (readOnly) {
          locked.emplace(m_dir);
        } else {
          full.emplace(1000);
        }
        rtfWriter ? SaveRtfFile(path, m_document) : SaveRichTextFile(path, m_document);
        ADD_FAILURE() << "no TFileError";
      } catch (const TFileError& error) {
        EXPECT_EQ(error.Path(), path);
        EXPECT_FALSE(error.Reason().empty());
      }
      EXPECT_EQ(ReadFileBytes(path), "old report\r\n");
      for (const auto& entry : std::filesystem::directory_iterator(m_dir)) {
        EXPECT_NE(entry.path().filename().string().front(), '.') << "temporary file left: " << entry.path();
      }
    }
  }

  std::filesystem::path m_dir;
  TRichDocument m_document;
};

TEST_F(RichTextFaultsTest, FullDiskHalfWay) {
  ExpectFailsCleanly(Old("report.rtf"), false);
  ExpectFailsCleanly(Old("report.txt"), false);
}

TEST_F(RichTextFaultsTest, FolderWithoutWritePermission) {
  if (!testing::TReadOnlyFolder::Effective())
    GTEST_SKIP() << "root that cannot act as another user: permissions do not stop writes";
  ExpectFailsCleanly(Old("report.rtf"), true);
}

// Loading a file too large to hold must throw with the reason, not try to allocate it.
TEST_F(RichTextFaultsTest, OversizedFileIsRefused) {
  const std::string path = Old("huge.rtf");
  std::filesystem::resize_file(path, kMaxReadableFileSize + 1);
  try {
    LoadRichTextFile(path);
    ADD_FAILURE() << "no TFileError";
  } catch (const TFileError& error) {
    EXPECT_EQ(error.Reason(), "File is too large (over 1 GB)");
  }
}

}  // namespace
}  // namespace vardelo
