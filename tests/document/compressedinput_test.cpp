// Today's file names and gzip-compressed files open with the reader of the format they hold; broken or
// oversized compressed files are refused with one line and leave the document as it was. The real
// sample files are renamed or compressed here; those tests skip when the sample folder is absent.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "document/fileformats.h"
#include "document/primermolinfo.h"
#include "expectedtable.h"
#include "fileio/gzip.h"
#include "testfiles.h"

namespace vardelo {
namespace {

using testing::Bases;
using testing::ReadBytes;
using testing::TTempFolder;
using testing::WriteBytes;

std::string Gzip(std::string_view bytes) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

struct TOpened {
  int length = 0;
  std::string name;
  std::vector<std::string> messages;
};

TOpened Open(const std::string& path) {
  TPrimerMolInfo doc;
  TOpened opened;
  doc.OnError = [&](TMolInfo&, const std::string& m) { opened.messages.push_back(m); };
  doc.OpenFromFile(path);
  opened.length = doc.SeqLength();
  opened.name = doc.MolName();
  return opened;
}

// The classic extension whose sample files stand in for each of today's names.
const std::map<std::string, std::vector<std::string>>& TodaysNames() {
  static const std::map<std::string, std::vector<std::string>> names = {
      {".fst", {".fa", ".fasta", ".fna", ".ffn"}},
      {".gb", {".gbk", ".gbff", ".genbank"}},
      {".emb", {".embl"}},
  };
  return names;
}

TEST(CompressedInputTest, TodaysNamesOpenWithTheirFormatsReader) {
  const auto rows = testing::ReadExpectedTable(VARDELO_REALDATA_DIR);
  if (rows.empty()) GTEST_SKIP() << "no sample files at " << VARDELO_REALDATA_DIR;
  TTempFolder folder;
  int opened = 0;
  for (const testing::TExpectedFile& row : rows) {
    const auto names = TodaysNames().find(row.path.extension().string());
    if (names == TodaysNames().end() || row.letters == 0) continue;
    for (const std::string& extension : names->second) {
      SCOPED_TRACE(row.relativePath + " as " + extension);
      const std::string path = folder.File(row.path.stem().string() + extension);
      std::filesystem::copy_file(row.path, path, std::filesystem::copy_options::overwrite_existing);
      const TOpened doc = Open(path);
      EXPECT_EQ(doc.length, row.letters);
      EXPECT_EQ(doc.name, row.name);
      EXPECT_TRUE(doc.messages.empty());
      ++opened;
    }
  }
  EXPECT_GT(opened, 20);
}

TEST(CompressedInputTest, EverySampleOpensTheSameCompressed) {
  const auto rows = testing::ReadExpectedTable(VARDELO_REALDATA_DIR);
  if (rows.empty()) GTEST_SKIP() << "no sample files at " << VARDELO_REALDATA_DIR;
  TTempFolder folder;
  for (const testing::TExpectedFile& row : rows) {
    if (row.letters == 0) continue;
    SCOPED_TRACE(row.relativePath);
    const std::string path = folder.File(row.path.filename().string() + ".gz");
    const std::string bytes = ReadBytes(row.path.string());
    WriteBytes(path, Gzip(bytes));
    // Binary content (a sequencing trace) is refused compressed, unlike the lenient plain read.
    if (std::string_view(bytes).substr(0, 65536).find('\0') != std::string_view::npos) {
      EXPECT_THROW(Open(path), TFileError);
      continue;
    }
    const TOpened doc = Open(path);
    EXPECT_EQ(doc.length, row.letters);
    EXPECT_EQ(doc.name, row.name);
    EXPECT_TRUE(doc.messages.empty());
  }
}

// Several members one after another, as bgzip and `cat a.gz b.gz` write them, read as one text.
TEST(CompressedInputTest, JoinsGzipMembers) {
  TTempFolder folder;
  const std::string path = folder.File("two.fa.gz");
  WriteBytes(path, Gzip(">two\r\n" + Bases(700)) + Gzip(Bases(300) + "\r\n"));
  const TOpened doc = Open(path);
  EXPECT_EQ(doc.length, 1000);
  EXPECT_EQ(doc.name, "two");
}

// A project or an unknown name inside stays unread; saving compressed is refused before writing.
TEST(CompressedInputTest, OnlySequenceFormatsOpenCompressed) {
  EXPECT_NE(FindFileFormatOf("a.gbff.gz"), nullptr);
  EXPECT_EQ(FindFileFormatOf("a.gbff.gz"), FindFileFormat(".gbff"));
  EXPECT_EQ(FindFileFormatOf("a.vdp.gz"), nullptr);
  EXPECT_EQ(FindFileFormatOf("a.zip.gz"), nullptr);
  TTempFolder folder;
  TPrimerMolInfo doc;
  doc.SetSequence("ACGTACGT");
  EXPECT_THROW(doc.SaveToFile(folder.File("out.fa.gz")), TFileError);
  EXPECT_FALSE(std::filesystem::exists(folder.File("out.fa.gz")));
}

struct TBrokenCase {
  const char* label;
  std::string bytes;
  const char* reason;
};

TEST(CompressedInputTest, BrokenFilesAreRefusedAndTheDocumentStays) {
  const std::string good = Gzip(">good\n" + Bases(5000) + "\n");
  std::string badBody = good;
  // An executable's first bytes, NULs included.
  static constexpr char kJunk[] =
      "\x7f"
      "ELF\x02\x01\x01\0\0\0junk";
  for (std::size_t i = 12; i < 60; ++i) badBody[i] = '\xff';
  const std::vector<TBrokenCase> cases = {
      {"truncated", good.substr(0, good.size() / 2), "Compressed file is truncated"},
      {"header only", good.substr(0, 10), "Compressed file is truncated"},
      {"binary junk", std::string(kJunk, sizeof kJunk - 1), "Not a gzip-compressed file"},
      {"compressed binary", Gzip(std::string(kJunk, sizeof kJunk - 1) + Bases(100)),
       "Binary file, not a sequence file"},
      {"plain text", ">plain\nACGT\n", "Not a gzip-compressed file"},
      {"corrupt body", badBody, "Compressed data is corrupt"},
  };
  TTempFolder folder;
  const std::string before = folder.File("before.fst");
  WriteBytes(before, ">before\nACGTACGTAC\n");
  for (const TBrokenCase& test : cases) {
    SCOPED_TRACE(test.label);
    const std::string path = folder.File("broken.fasta.gz");
    WriteBytes(path, test.bytes);
    TPrimerMolInfo doc;
    doc.OpenFromFile(before);
    try {
      doc.OpenFromFile(path);
      ADD_FAILURE() << "opened";
    } catch (const TFileError& error) {
      EXPECT_EQ(error.Reason(), test.reason);
      EXPECT_EQ(error.Path(), path);
    }
    EXPECT_EQ(doc.Sequence(), "ACGTACGTAC");
    EXPECT_EQ(doc.FileName(), before);
  }
}

// The bound is checked while inflating: a bomb of a few kilobytes is refused without keeping its
// output, and content exactly at the bound is kept.
TEST(CompressedInputTest, ContentBeyondTheBoundIsRefused) {
  constexpr std::uintmax_t kBound = 1 << 20;
  const std::string bomb = Gzip(std::string(8 * kBound, 'A'));
  EXPECT_LT(bomb.size(), 10000U);
  try {
    InflateGzip("bomb.fa.gz", bomb, kBound);
    ADD_FAILURE() << "inflated";
  } catch (const TFileError& error) {
    EXPECT_EQ(error.Reason(), "Decompressed content is too large (over 1 GB)");
  }
  EXPECT_EQ(InflateGzip("full.fa.gz", Gzip(std::string(kBound, 'C')), kBound).size(), kBound);
}

}  // namespace
}  // namespace vardelo
