// Real-world sequence files: the reader chosen by extension must find the expected name and number of
// letters. Skips when the sample folder is absent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "document/seqio.h"
#include "testfiles.h"

namespace vardelo {
namespace {

using TReader = std::function<void(const std::string&, TSeqRecord&, std::string*)>;

// Extensions compare exactly; a file without one is read as FASTA.
const std::map<std::string, TReader>& ReadersByExtension() {
  static const std::map<std::string, TReader> readers = {
      {".fsa", ReadFasta}, {".fst", ReadFasta}, {".fas", ReadFasta}, {".fs", ReadFasta},
      {".txt", ReadFasta}, {"", ReadFasta},     {".seq", ReadGcg},   {".emb", ReadEmbl},
      {".gcg", ReadEmbl},  {".pir", ReadPir},   {".nbr", ReadPir},   {".gb", ReadGenBank},
  };
  return readers;
}

TEST(SeqRealDataTest, ExpectedNamesAndLetterCounts) {
  const std::filesystem::path publicDir(VARDELO_REALDATA_DIR);
  const std::filesystem::path table = publicDir.parent_path() / "expected.tsv";
  if (!std::filesystem::is_directory(publicDir) || !std::filesystem::exists(table)) {
    GTEST_SKIP() << "no sample files at " << publicDir;
  }
  std::ifstream in(table);
  std::string line;
  std::getline(in, line);  // column titles
  int rows = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    // file, format, expected name (blanks significant), letter count, notes
    std::vector<std::string> fields;
    for (std::size_t pos = 0;;) {
      const std::size_t tab = line.find('\t', pos);
      fields.push_back(line.substr(pos, tab - pos));
      if (tab == std::string::npos) break;
      pos = tab + 1;
    }
    ASSERT_GE(fields.size(), 4u) << line;
    const std::filesystem::path file = publicDir.parent_path() / fields[0];
    SCOPED_TRACE(fields[0]);
    const auto reader = ReadersByExtension().find(file.extension().string());
    ASSERT_NE(reader, ReadersByExtension().end());
    TSeqRecord record;
    std::string error;
    reader->second(file.string(), record, &error);
    EXPECT_EQ(error, "");
    const std::size_t letters = std::stoul(fields[3]);
    EXPECT_EQ(testing::Filtered(record.sequence).size(), letters);
    // The document drops the name of a file without sequence.
    if (letters > 0) {
      EXPECT_EQ(record.name, fields[2]);
    }
    ++rows;
  }
  EXPECT_GT(rows, 0);
}

}  // namespace
}  // namespace vardelo
