// The exact line layout of every written sequence format.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/seqio.h"
#include "testfiles.h"

namespace vardelo {
namespace {

using testing::Bases;
using testing::ReadBytes;
using testing::TTempFolder;
using Lines = std::vector<std::string>;

// The bases from 1-based position `from`, `count` of them, with a blank after every complete ten.
std::string Blocks(std::size_t from, std::size_t count) {
  // The slice is cut from one longer Bases string, so it matches the writer's view of bases
  // from..from+count-1; Blocks(61, 5) has no blank, Blocks(1, 60) has six, 66 characters in all.
  const std::string bases = Bases(from - 1 + count).substr(from - 1);
  std::string out;
  for (std::size_t i = 0; i < bases.size(); ++i) {
    out += bases[i];
    if (i % 10 == 9) out += ' ';
  }
  return out;
}

// The eight header lines expected before the numbered blocks, with the length and the fixed date
// filled in.
Lines GcgHeader(const std::string& length) {
  return {"File: x.seq",
          "Analysed by: ",
          "Method: ",
          "Date: 24.12.2024",
          "",
          "",
          "x.seq  Length: " + length + "  24.12.2024  Type: N  Check: ",
          ""};
}

Lines Join(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct TLayoutCase {
  const char* name;
  std::function<void(const std::string&, const TSeqRecord&)> write;
  std::size_t length;
  Lines expected;
};

// WriteGcg takes the date as a string, so a fixed date makes the header lines predictable.
void WriteGcgDated(const std::string& path, const TSeqRecord& record) {
  WriteGcg(path, record, "24.12.2024");
}

TEST(SeqLayoutTest, WrittenFilesHaveTheExactLines) {
  const std::string b = Bases(200);
  // "fasta 120" ends in an empty line, so two full 60-base lines are followed by a bare CR LF;
  // "gcg 100" ends with a line holding only the number 101.
  const TLayoutCase cases[] = {
      {"fasta 120: two full lines and an empty remainder",
       WriteFasta,
       120,
       {">Name 1", b.substr(0, 60), b.substr(60, 60), ""}},
      {"fasta 65", WriteFasta, 65, {">Name 1", b.substr(0, 60), b.substr(60, 5)}},
      {"plain 60", WritePlain, 60, {b.substr(0, 60), ""}},
      {"plain 61", WritePlain, 61, {b.substr(0, 60), b.substr(60, 1)}},
      {"pir 20 spelled out", WritePir, 20, {">Name 1", "    Length: 20", "ACGTTGCAAG GCTTAACCGT *"}},
      {"pir 65: 66-character line ending in a blank, then the rest and *",
       WritePir,
       65,
       {">Name 1", "    Length: 65", Blocks(1, 60), Blocks(61, 5) + "*"}},
      {"pir 60: a lone *", WritePir, 60, {">Name 1", "    Length: 60", Blocks(1, 60), "*"}},
      {"gcg 7 spelled out", WriteGcgDated, 7, Join(GcgHeader("7"), {"1          ACGTTGC"})},
      {"gcg 120: lines 1, 51, 101", WriteGcgDated, 120,
       Join(GcgHeader("120"), {"1          " + Blocks(1, 50), "", "51         " + Blocks(51, 50), "",
                               "101        " + Blocks(101, 20)})},
      {"gcg 100: final line holds only its number", WriteGcgDated, 100,
       Join(GcgHeader("100"),
            {"1          " + Blocks(1, 50), "", "51         " + Blocks(51, 50), "", "101        "})},
  };
  TTempFolder folder;
  for (const TLayoutCase& test : cases) {
    SCOPED_TRACE(test.name);
    TSeqRecord record;
    record.name = "Name 1";
    record.sequence = b;
    // The record always holds 200 bases; only length decides how many are written.
    record.length = static_cast<std::int32_t>(test.length);
    const std::string path = folder.File("x.seq");
    test.write(path, record);
    std::string bytes = ReadBytes(path);
    // This guarantees every find below hits a CR LF, so the loop never takes npos as a line end.
    ASSERT_TRUE(bytes.ends_with("\r\n"));
    Lines lines;
    for (std::size_t pos = 0; pos < bytes.size();) {
      const std::size_t end = bytes.find("\r\n", pos);
      lines.push_back(bytes.substr(pos, end - pos));
      pos = end + 2;
    }
    EXPECT_EQ(lines, test.expected);
  }
}

}  // namespace
}  // namespace vardelo
