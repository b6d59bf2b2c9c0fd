// Real-world sequence files opened through the document: name and length as the lenient readers and
// the filter give them, and no crash on hostile files. Skips when the sample folder is absent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/primermolinfo.h"
#include "expectedtable.h"

namespace vardelo {
namespace {

constexpr TGraphMethod kTm = TGraphMethod::MeltingTemp;
constexpr TGraphMethod kDG = TGraphMethod::FreeEnergy;

TEST(MolInfoRealDataTest, OpensEveryListedFile) {
  const auto rows = testing::ReadExpectedTable(VARDELO_REALDATA_DIR);
  if (rows.empty()) GTEST_SKIP() << "no sample files at " << VARDELO_REALDATA_DIR;
  for (const testing::TExpectedFile& row : rows) {
    SCOPED_TRACE(row.relativePath);
    const std::string path = row.path.string();
    TPrimerMolInfo doc;
    std::vector<std::string> messages;
    doc.OnError = [&](TMolInfo&, const std::string& m) { messages.push_back(m); };
    doc.OpenFromFile(path);
    EXPECT_EQ(doc.SeqLength(), row.letters);
    EXPECT_EQ(doc.MolName(), row.name);
    EXPECT_TRUE(doc.HasFile());
    if (row.letters == 0) {
      EXPECT_EQ(messages, std::vector<std::string>{"Sequence file was not recognized!"});
      EXPECT_EQ(doc.FileName(), "");
    } else {
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(doc.FileName(), path);
      // The profiles must be readable over the whole sequence.
      for (int pos = 1; pos <= doc.SeqLength(); pos += 997) {
        doc.UpperProfileAt(pos, kTm);
        doc.LowerProfileAt(pos, kDG);
      }
    }
  }
  EXPECT_GT(rows.size(), 30U);
}

}  // namespace
}  // namespace vardelo
