// Real-world sequence files: the reader chosen by extension must find the expected name and number of
// letters. Skips when the sample folder is absent.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "document/seqio.h"
#include "expectedtable.h"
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
  const auto rows = testing::ReadExpectedTable(VARDELO_REALDATA_DIR);
  if (rows.empty()) GTEST_SKIP() << "no sample files at " << VARDELO_REALDATA_DIR;
  for (const testing::TExpectedFile& row : rows) {
    SCOPED_TRACE(row.relativePath);
    const auto reader = ReadersByExtension().find(row.path.extension().string());
    ASSERT_NE(reader, ReadersByExtension().end());
    TSeqRecord record;
    std::string error;
    reader->second(row.path.string(), record, &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(testing::Filtered(record.sequence).size(), std::size_t(row.letters));
    // The document drops the name of a file without sequence.
    if (row.letters > 0) {
      EXPECT_EQ(record.name, row.name);
    }
  }
}

}  // namespace
}  // namespace vardelo
