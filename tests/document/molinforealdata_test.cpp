// Real-world sequence files opened through the document: name and length as the lenient readers and
// the filter give them, and no crash on hostile files. Skips when the sample folder is absent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/primermolinfo.h"

namespace vardelo {
namespace {

// expected.tsv writes a backslash as \\, a tab as \t and other bytes as \xNN.
std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
    } else if (text[i + 1] == 't') {
      out += '\t';
      ++i;
    } else if (text[i + 1] == 'x' && i + 3 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      out += text[i + 1];
      ++i;
    }
  }
  return out;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  for (std::size_t pos = 0;;) {
    const std::size_t tab = line.find('\t', pos);
    fields.push_back(line.substr(pos, tab - pos));
    if (tab == std::string::npos) return fields;
    pos = tab + 1;
  }
}

TEST(MolInfoRealDataTest, OpensEveryListedFile) {
  const std::filesystem::path publicDir(VARDELO_REALDATA_DIR);
  const std::filesystem::path table = publicDir.parent_path() / "expected.tsv";
  if (!std::filesystem::is_directory(publicDir) || !std::filesystem::exists(table)) {
    GTEST_SKIP() << "no sample files at " << publicDir;
  }
  std::ifstream in(table);
  std::string line;
  std::getline(in, line);
  int rows = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    const std::vector<std::string> fields = SplitTabs(line);
    ASSERT_GE(fields.size(), 4U) << line;
    const std::string path = (publicDir.parent_path() / fields[0]).string();
    SCOPED_TRACE(fields[0]);
    const int letters = std::stoi(fields[3]);

    TPrimerMolInfo doc;
    std::vector<std::string> messages;
    doc.OnError = [&](TMolInfo&, const std::string& m) { messages.push_back(m); };
    doc.OpenFromFile(path);
    EXPECT_EQ(doc.SeqLength(), letters);
    EXPECT_EQ(doc.MolName(), Unescape(fields[2]));
    EXPECT_TRUE(doc.HasFile());
    if (letters == 0) {
      EXPECT_EQ(messages, std::vector<std::string>{"Sequence file was not recognized!"});
      EXPECT_EQ(doc.FileName(), "");
    } else {
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(doc.FileName(), path);
      // The profiles must be readable over the whole sequence.
      for (int pos = 1; pos <= doc.SeqLength(); pos += 997) {
        doc.UpperProfileAt(pos, 1);
        doc.LowerProfileAt(pos, 0);
      }
    }
    ++rows;
  }
  EXPECT_GT(rows, 30);
}

}  // namespace
}  // namespace vardelo
