// Saves that fail half-way (a full disk, a folder without write permission) through the document.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "../common/filefaults.h"
#include "document/primermolinfo.h"
#include "fileio/fileerror.h"
#include "testfiles.h"

namespace vardelo {
namespace {

using testing::Bases;
using testing::ReadBytes;
using testing::TTempFolder;
using testing::WriteBytes;

enum class TFault { FullDisk, ReadOnlyFolder };

// Every writer the document chooses by extension: the old file stays byte for byte, no temporary file
// is left, the document keeps FileName and Modified, and the error names the path and the reason.
void ExpectSaveFailsCleanly(TFault fault) {
  for (const char* ext : {".fst", ".txt", ".pir", ".seq", ".vdp"}) {
    SCOPED_TRACE(ext);
    TTempFolder folder;
    const std::string path = folder.File(std::string("old") + ext);
    const std::string old = "previous contents\r\n";
    WriteBytes(path, old);
    TPrimerMolInfo doc;
    doc.SetSequence(Bases(5000));
    doc.SetFileName("/elsewhere/name.fst");
    ASSERT_TRUE(doc.Modified());
    try {
      std::optional<testing::TWriteLimit> full;
      std::optional<testing::TReadOnlyFolder> readOnly;
      if (fault == TFault::FullDisk) full.emplace(1000);
      if (fault == TFault::ReadOnlyFolder) readOnly.emplace(folder.Path());
      doc.SaveToFile(path);
      ADD_FAILURE() << "no TFileError";
    } catch (const TFileError& error) {
      EXPECT_EQ(error.Path(), path);
      EXPECT_FALSE(error.Reason().empty());
      EXPECT_EQ(std::string(error.what()), path + ": " + error.Reason());
    }
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
        << "temporary file left behind";
    EXPECT_EQ(doc.FileName(), "/elsewhere/name.fst");
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(doc.SeqLength(), 5000);
  }
}

TEST(SaveFaultsTest, FullDiskHalfWay) { ExpectSaveFailsCleanly(TFault::FullDisk); }

TEST(SaveFaultsTest, FolderWithoutWritePermission) {
  if (!testing::TReadOnlyFolder::Effective())
    GTEST_SKIP() << "root that cannot act as another user: permissions do not stop writes";
  ExpectSaveFailsCleanly(TFault::ReadOnlyFolder);
}

}  // namespace
}  // namespace vardelo
