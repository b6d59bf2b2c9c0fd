// The rules by which each reader finds the sequence text and the name, on small fixtures.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/seqio.h"
#include "testfiles.h"

namespace vardelo {
namespace {

using testing::Filtered;
using testing::TTempFolder;
using testing::WriteBytes;
using namespace std::string_literals;

using TReader = std::function<void(const std::string&, TSeqRecord&, std::string*)>;

struct TReaderCase {
  const char* name;
  TReader read;
  std::string content;
  std::string sequence;  // after the document's filter
  std::string molName;
};

TEST(SeqReaderTest, FindsSequenceTextAndName) {
  // The embl case "DE after SQ" yields "DTT" because, once SQ is seen, "DE   tt" is sequence text
  // for the filter; likewise the pir description "GENBANK" is kept and filtered to "GNBANK".
  const TReaderCase cases[] = {
      {"fasta: several entries join under the last name", ReadFasta, ">a\r\nAC\r\n>b b \r\nGT\r\n", "ACGT",
       "b b "},
      {"fasta: header and one line, no final break", ReadFasta, ">n\nacgt", "ACGT", "n"},
      {"fasta: blank lines and blanks around the text", ReadFasta, "\r\n \t\r\n>n\r\nAC\r\n\r\n  \r\n", "AC",
       "n"},
      {"fasta: CR-only line ends", ReadFasta, ">mac\rAC\rGT\r", "ACGT", "mac"},
      {"fasta: LF CR makes an empty line, not a lost one", ReadFasta, ">n\n\rAC\n\rGT", "ACGT", "n"},
      {"fasta: plain text without header", ReadFasta, "ACGT\r\nTTAA", "ACGTTTAA", ""},
      {"fasta: NUL and high bytes are ordinary characters", ReadFasta, "AC\0GT\r\n\xE9\xFFTT\0"s, "ACGTTT",
       ""},
      {"fasta: the last header counts even without sequence", ReadFasta, ">a\nAC\n>z", "AC", "z"},
      {"embl: DE from column 5, last DE before SQ, numbers and // dropped", ReadEmbl,
       "ID   X\nDE   first\nDE   Human gene\nSQ   Sequence 8 BP;\n     acgtacgt   8\n//\n", "ACGTACGT",
       " Human gene"},
      {"embl: DE after SQ is sequence text", ReadEmbl, "DE   a\nSQ\nDE   tt\n", "DTT", " a"},
      {"embl: bare DE and SQ", ReadEmbl, "DE\nSQ\nac\n", "AC", ""},
      {"embl: no SQ line", ReadEmbl, "ID   X\nDE   name\nFT   gene\n     acgt\n", "", " name"},
      {"genbank: first DEFINITION line from column 13", ReadGenBank,
       "LOCUS       X\nDEFINITION  Foo bar,\n            continued.\nORIGIN\n        1 acgtn\n//\n", "ACGTN",
       "Foo bar,"},
      {"genbank: no ORIGIN line", ReadGenBank, "LOCUS       X\nDEFINITION  d\nCONTIG      join(A:1..5)\n", "",
       "d"},
      {"pir: Length: lines skipped, description letters kept", ReadPir,
       ">DL;x\r\nGENBANK\r\n    Length: 4\r\nACGT*\r\n", "GNBANKACGT", "DL;x"},
      {"pir: Length: anywhere in the line", ReadPir, ">P1;y\nAAA Length: 5 CCC\nGG*", "GG", "P1;y"},
      {"gcg: everything after the first Length: line", ReadGcg,
       "!!NA_SEQUENCE 1.0\nx.seq  Length: 8  Check: 12  ..\n\n1 acgt\n5 acgt\n", "ACGTACGT", ""},
      {"gcg: no Length: line", ReadGcg, ">fasta\nACGT\n", "", ""},
      // A plain file of up to 60 bases is one line; it must read back. A lone header stays empty.
      {"one-line file: plain text", ReadFasta, "ACGTACGT\r\n", "ACGTACGT", ""},
      {"one-line file: fasta header only", ReadFasta, ">d\r\n", "", ""},
      {"one-line file: embl", ReadEmbl, "SQ acgt", "", ""},
      {"one-line file: genbank", ReadGenBank, "\n\nORIGIN acgt\n\n", "", ""},
      {"one-line file: pir", ReadPir, "ACGT*", "", ""},
      {"one-line file: gcg", ReadGcg, "Length: 4 acgt", "", ""},
      {"empty file", ReadFasta, "", "", ""},
  };
  TTempFolder folder;
  for (const TReaderCase& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string path = folder.File("in");
    WriteBytes(path, test.content);
    TSeqRecord record;
    // A left-over sequence shows whether each reader clears the record before reading.
    record.sequence = "left over";
    // The error pointer may be null; every case passes nullptr.
    test.read(path, record, nullptr);
    EXPECT_EQ(Filtered(record.sequence), test.sequence);
    EXPECT_EQ(record.name, test.molName);
  }
}

// A missing file clears the sequence and sets an empty error, while a folder given as a path also
// clears it but gives a reason naming that path.
TEST(SeqReaderTest, MissingFileIsSilentUnreadableFileGivesReason) {
  TTempFolder folder;
  for (const TReader& read :
       {TReader(ReadFasta), TReader(ReadEmbl), TReader(ReadGenBank), TReader(ReadPir), TReader(ReadGcg)}) {
    TSeqRecord record;
    record.sequence = "left over";
    std::string error = "unset";
    read(folder.File("missing.fst"), record, &error);
    EXPECT_EQ(record.sequence, "");
    EXPECT_EQ(error, "");

    record.sequence = "left over";
    read(folder.Path().string(), record, &error);
    EXPECT_EQ(record.sequence, "");
    EXPECT_NE(error.find(folder.Path().string()), std::string::npos) << error;
  }
}

// A long single line must come through whole, however long.
TEST(SeqReaderTest, LinesOfAnyLength) {
  TTempFolder folder;
  // Three million bases on one line after the header must come back unchanged, without even the
  // filter applied.
  const std::string bases = testing::Bases(3'000'000);
  WriteBytes(folder.File("long.fst"), ">long\n" + bases);
  TSeqRecord record;
  ReadFasta(folder.File("long.fst"), record);
  EXPECT_EQ(record.sequence, bases);
}

}  // namespace
}  // namespace vardelo
