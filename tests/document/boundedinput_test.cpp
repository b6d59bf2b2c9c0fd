// Files too large to load are refused with a reason instead of exhausting memory. A sparse file
// stands in for a real one of that size.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "document/primermolinfo.h"
#include "document/projectfile.h"
#include "document/seqio.h"
#include "fileio/fileio.h"
#include "testfiles.h"

namespace vardelo {
namespace {

using testing::TTempFolder;
using testing::WriteBytes;

using TReader = std::function<void(const std::string&, TSeqRecord&, std::string*)>;

std::string Oversized(const TTempFolder& folder, const std::string& name) {
  const std::string path = folder.File(name);
  WriteBytes(path, ">x\r\nACGT\r\n");
  std::filesystem::resize_file(path, kMaxReadableFileSize + 1);
  return path;
}

TEST(BoundedInputTest, EveryReaderRefusesAnOversizedFileWithItsReason) {
  TTempFolder folder;
  const std::string path = Oversized(folder, "big");
  for (const TReader& read :
       {TReader(ReadFasta), TReader(ReadEmbl), TReader(ReadGenBank), TReader(ReadPir), TReader(ReadGcg)}) {
    TSeqRecord record;
    record.sequence = "left over";
    std::string error;
    read(path, record, &error);
    EXPECT_EQ(record.sequence, "");
    EXPECT_EQ(error, path + ": File is too large (over 1 GB)");
  }
  // The project reader reads such a file as empty.
  TSeqRecord sequence;
  TPrimerRecord upper;
  TPrimerRecord lower;
  ReadProjectFile(path, sequence, upper, lower);
  EXPECT_EQ(sequence.sequence, "");
}

// Opening must fail as an error of the open and leave the document as it was, for sequence files and
// projects alike; a project used to empty the document without a word.
TEST(BoundedInputTest, OpeningAnOversizedFileLeavesTheDocument) {
  TTempFolder folder;
  for (const char* name : {"big.fst", "big.gb", "big.vdp"}) {
    SCOPED_TRACE(name);
    const std::string path = Oversized(folder, name);
    TPrimerMolInfo doc;
    doc.SetSequence(testing::Bases(100));
    doc.SetFileName("/kept.fst");
    doc.SetModified(false);
    int messages = 0;
    doc.OnError = [&messages](TMolInfo&, const std::string&) { ++messages; };
    try {
      doc.OpenFromFile(path);
      ADD_FAILURE() << "no TFileError";
    } catch (const TFileError& error) {
      EXPECT_EQ(error.Path(), path);
      EXPECT_EQ(error.Reason(), "File is too large (over 1 GB)");
    }
    EXPECT_EQ(messages, 0);
    EXPECT_EQ(doc.SeqLength(), 100);
    EXPECT_EQ(doc.FileName(), "/kept.fst");
    EXPECT_FALSE(doc.Modified());
  }
}

}  // namespace
}  // namespace vardelo
