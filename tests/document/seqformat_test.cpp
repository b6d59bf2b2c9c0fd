// One conformance suite that every writable sequence format of the document's table passes: round trip
// through its reader and the document's filter, CR LF line ends, empty input, awkward names and failed
// writes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../common/filefaults.h"
#include "document/fileformats.h"
#include "document/seqio.h"
#include "fileio/fileerror.h"
#include "testfiles.h"

namespace vardelo {
namespace {

using testing::Bases;
using testing::Filtered;
using testing::ReadBytes;
using testing::TTempFolder;
using testing::WriteBytes;

// A writable format with the reader the document opens it with.
struct TFormat {
  std::string extension;
  std::function<void(const std::string&, const TSeqRecord&)> write;
  std::function<void(const std::string&, TSeqRecord&, std::string*)> read;
  bool carriesName;
};

std::string Name(const TFormat& format) {
  return format.extension.empty() ? "NoExtension" : format.extension.substr(1);
}

void PrintTo(const TFormat& format, std::ostream* os) { *os << Name(format); }

std::vector<TFormat> WritableFormats() {
  std::vector<TFormat> formats;
  for (const TFileFormat& format : FileFormats()) {
    if (format.write == nullptr) continue;
    const TSeqWriter write = format.write;
    const TSeqReader read = format.read;
    const std::string extension(format.extension);
    formats.push_back({extension,
                       [write](const std::string& p, const TSeqRecord& r) {
                         write(p, r, [] { return std::string("24.12.2024"); });
                       },
                       [read](const std::string& p, TSeqRecord& r, std::string* e) {
                         ASSERT_NE(read, nullptr) << "a writable format without a reader";
                         read(p, r, e);
                       },
                       // Fasta and PIR keep the name; plain text and GCG do not.
                       read == ReadFasta ? extension != ".txt" && !extension.empty() : read == ReadPir});
  }
  return formats;
}

TSeqRecord Record(std::string name, std::string sequence) {
  TSeqRecord record;
  record.name = std::move(name);
  record.sequence = std::move(sequence);
  record.length = static_cast<std::int32_t>(record.sequence.size());
  return record;
}

class SeqFormatTest : public ::testing::TestWithParam<TFormat> {
 protected:
  std::string Path(std::string_view stem = "seq") const {
    return m_folder.File(std::string(stem) + GetParam().extension);
  }
  TTempFolder m_folder;
};

TEST_P(SeqFormatTest, RoundTripKeepsBasesAndName) {
  const TFormat& format = GetParam();
  for (const std::size_t length : {1, 9, 10, 11, 49, 50, 51, 59, 60, 61, 65, 100, 120, 125, 3001}) {
    SCOPED_TRACE(length);
    const std::string path = Path();
    format.write(path, Record(" Human gene 7", Bases(length)));
    TSeqRecord back;
    std::string error = "unset";
    format.read(path, back, &error);
    EXPECT_EQ(Filtered(back.sequence), Bases(length));
    EXPECT_EQ(error, "");
    if (format.carriesName) {
      EXPECT_EQ(back.name, " Human gene 7");
    }
  }
}

TEST_P(SeqFormatTest, WritesOnlyTheFirstLengthCharacters) {
  const TFormat& format = GetParam();
  TSeqRecord record = Record("n", Bases(200));
  record.length = 130;
  format.write(Path(), record);
  TSeqRecord back;
  format.read(Path(), back, nullptr);
  EXPECT_EQ(Filtered(back.sequence), Bases(130));
}

TEST_P(SeqFormatTest, EveryLineEndsWithCrLf) {
  for (const std::size_t length : {7, 60, 125}) {
    GetParam().write(Path(), Record("n", Bases(length)));
    const std::string bytes = ReadBytes(Path());
    ASSERT_TRUE(bytes.ends_with("\r\n")) << length;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\r') {
        EXPECT_EQ(bytes[i + 1], '\n') << length << " at " << i;
      } else if (bytes[i] == '\n') {
        EXPECT_EQ(bytes[i - 1], '\r') << length << " at " << i;
      }
    }
  }
}

// An empty save must not wipe the file a user saved before.
TEST_P(SeqFormatTest, EmptySequenceLeavesExistingFileAlone) {
  WriteBytes(Path(), "old contents\n");
  GetParam().write(Path(), Record("n", ""));
  TSeqRecord zeroLength = Record("n", "ACGT");
  zeroLength.length = 0;
  GetParam().write(Path(), zeroLength);
  EXPECT_EQ(ReadBytes(Path()), "old contents\n");
  EXPECT_FALSE(std::filesystem::exists(Path("new")));
  GetParam().write(Path("new"), Record("n", ""));
  EXPECT_FALSE(std::filesystem::exists(Path("new")));
}

// A line break in the name would otherwise push the rest of the name into the sequence.
TEST_P(SeqFormatTest, LineBreaksInNameDoNotLeakIntoSequence) {
  const TFormat& format = GetParam();
  format.write(Path(), Record("GATC\r\nAAAA\rCC", Bases(90)));
  TSeqRecord back;
  format.read(Path(), back, nullptr);
  EXPECT_EQ(Filtered(back.sequence), Bases(90));
  if (format.carriesName) {
    EXPECT_EQ(back.name, "GATC  AAAA CC");
  }
}

// A failed save must leave the previous file byte for byte and name the path it failed on.
TEST_P(SeqFormatTest, FailedWriteKeepsOldFileAndThrows) {
  const std::string path = Path();
  WriteBytes(path, "previous\r\n");
  {
    const testing::TWriteLimit limit(1000);
    try {
      GetParam().write(path, Record("n", Bases(5000)));
      ADD_FAILURE() << "no TFileError";
    } catch (const TFileError& error) {
      EXPECT_EQ(error.Path(), path);
    }
  }
  EXPECT_EQ(ReadBytes(path), "previous\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Path()), {}), 1)
      << "temporary file left behind";

  const std::string folder = Path("folder");
  std::filesystem::create_directory(folder);
  EXPECT_THROW(GetParam().write(folder, Record("n", "ACGT")), TFileError);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

INSTANTIATE_TEST_SUITE_P(Formats, SeqFormatTest, ::testing::ValuesIn(WritableFormats()),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace vardelo
