/*
 * Formats a sequence as FASTA, plain text, PIR or GCG text with CR LF line ends and hands it to
 * WriteFileAtomically in one write. Each writer first takes the text to write and returns without
 * touching the file when that text is empty.
 */
#include <algorithm>
#include <filesystem>
#include <string_view>

#include "document/seqio.h"
#include "fileio/fileio.h"

namespace vardelo {

namespace {

constexpr std::size_t kLineWidth = 60;
constexpr std::size_t kGcgLineWidth = 50;
constexpr std::size_t kBlockSize = 10;
// Position numbers are padded to this many columns; a number of 11 or more digits gets no padding.
constexpr std::size_t kGcgNumberWidth = 11;
constexpr std::string_view kLineEnd = "\r\n";

std::string_view TextToWrite(const TSeqRecord& record) {
  // A negative length clamps to 0 and gives empty text. A length past the end is cut by substr, so
  // the whole sequence is written.
  const auto length = static_cast<std::size_t>(std::max<std::int32_t>(record.length, 0));
  return std::string_view(record.sequence).substr(0, length);
}

void AppendLine(std::string& out, std::string_view line) {
  out += line;
  out += kLineEnd;
}

// A line break inside the name would turn the rest of it into sequence text when read back.
void AppendHeaderLine(std::string& out, std::string_view name) {
  out += '>';
  for (const char c : name) out += (c == '\r' || c == '\n') ? ' ' : c;
  out += kLineEnd;
}

// Every complete block of ten is followed by one blank.
void AppendBlocks(std::string& out, std::string_view piece) {
  for (std::size_t i = 0; i < piece.size(); ++i) {
    out += piece[i];
    // For a 25-character piece, blanks follow the 10th and 20th characters but not the 25th. A
    // full 60-character line therefore ends in a blank.
    if ((i + 1) % kBlockSize == 0) out += ' ';
  }
}

// Full lines, then one line with the rest, which is empty when the length is a multiple of 60.
void AppendPlainLines(std::string& out, std::string_view text) {
  std::size_t pos = 0;
  for (; pos + kLineWidth <= text.size(); pos += kLineWidth) AppendLine(out, text.substr(pos, kLineWidth));
  // For 120 bases this writes two full lines and then an empty line.
  AppendLine(out, text.substr(pos));
}

std::string FileNameOnly(const std::string& path) { return std::filesystem::path(path).filename().string(); }

void AppendGcgNumber(std::string& out, std::size_t position) {
  const std::string number = std::to_string(position);
  out += number;
  if (number.size() < kGcgNumberWidth) out.append(kGcgNumberWidth - number.size(), ' ');
}

}  // namespace

void WriteFasta(const std::string& path, const TSeqRecord& record) {
  const std::string_view text = TextToWrite(record);
  if (text.empty()) return;
  std::string out;
  out.reserve(text.size() + text.size() / kLineWidth * 2 + record.name.size() + 8);
  AppendHeaderLine(out, record.name);
  AppendPlainLines(out, text);
  WriteFileAtomically(path, out);
}

void WritePlain(const std::string& path, const TSeqRecord& record) {
  const std::string_view text = TextToWrite(record);
  if (text.empty()) return;
  std::string out;
  out.reserve(text.size() + text.size() / kLineWidth * 2 + 2);
  AppendPlainLines(out, text);
  WriteFileAtomically(path, out);
}

void WritePir(const std::string& path, const TSeqRecord& record) {
  const std::string_view text = TextToWrite(record);
  if (text.empty()) return;
  std::string out;
  out.reserve(text.size() + text.size() / kBlockSize + text.size() / kLineWidth * 2 + record.name.size() +
              32);
  AppendHeaderLine(out, record.name);
  AppendLine(out, "    Length: " + std::to_string(text.size()));
  std::size_t pos = 0;
  for (; pos + kLineWidth <= text.size(); pos += kLineWidth) {
    AppendBlocks(out, text.substr(pos, kLineWidth));
    out += kLineEnd;
  }
  // The last partial line and the terminator share a line: 65 bases end with five bases then "*",
  // while exactly 60 bases put "*" on its own line.
  AppendBlocks(out, text.substr(pos));
  AppendLine(out, "*");
  WriteFileAtomically(path, out);
}

void WriteGcg(const std::string& path, const TSeqRecord& record, const std::string& shortDate) {
  const std::string_view text = TextToWrite(record);
  if (text.empty()) return;
  const std::string fileName = FileNameOnly(path);
  std::string out;
  out.reserve(text.size() * 3 / 2 + 256);
  AppendLine(out, "File: " + fileName);
  AppendLine(out, "Analysed by: ");
  AppendLine(out, "Method: ");
  AppendLine(out, "Date: " + shortDate);
  AppendLine(out, "");
  AppendLine(out, "");
  // No checksum follows "Check: ": the reader starts after the first "Length:" line and ignores it.
  AppendLine(out,
             fileName + "  Length: " + std::to_string(text.size()) + "  " + shortDate + "  Type: N  Check: ");
  AppendLine(out, "");
  std::size_t pos = 0;
  for (; pos + kGcgLineWidth <= text.size(); pos += kGcgLineWidth) {
    // Each line starts with the 1-based position of its first base (1, 51, 101 and so on) and is
    // followed by an empty line.
    AppendGcgNumber(out, pos + 1);
    AppendBlocks(out, text.substr(pos, kGcgLineWidth));
    out += kLineEnd;
    AppendLine(out, "");
  }
  // When the length is a multiple of 50, the last line is just a number: 100 bases end with a line
  // holding 101 and its padding.
  AppendGcgNumber(out, pos + 1);
  AppendBlocks(out, text.substr(pos));
  out += kLineEnd;
  WriteFileAtomically(path, out);
}

}  // namespace vardelo
