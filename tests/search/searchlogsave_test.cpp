// The search log's file when the save fails half-way: the old log stays whole and the error names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../common/filefaults.h"
#include "fileio/fileio.h"
#include "search/searchlog.h"

namespace vardelo {
namespace {

TEST(SearchLogSave, FullDiskLeavesTheOldLog) {
  std::string folder = (std::filesystem::temp_directory_path() / "vardelo-log-XXXXXX").string();
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  const std::string path = folder + "/1Log.rtf";
  std::ofstream(path, std::ios::binary) << "{\\rtf1 old log\\par}";
  TSearchLog log;
  for (int i = 0; i < 50; ++i) log.WriteHeader("01.02.2024", "10:00", "/data/long-file-name.seq", 123456);
  try {
    const testing::TWriteLimit full(1000);
    log.Save(path);
    ADD_FAILURE() << "no TFileError";
  } catch (const TFileError& error) {
    EXPECT_EQ(error.Path(), path);
    EXPECT_FALSE(error.Reason().empty());
  }
  EXPECT_EQ(ReadFileBytes(path), "{\\rtf1 old log\\par}");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "temporary file left";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vardelo
