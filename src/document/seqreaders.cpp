#include <filesystem>
#include <string_view>
#include <system_error>

#include "document/seqio.h"
#include "fileio/fileio.h"
#include "fileio/gzip.h"

namespace vardelo {

namespace {

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Splits at CR LF, LF or CR without copying, so huge files cost no per-line allocations.
class TLineSplitter final {
 public:
  explicit TLineSplitter(std::string_view text) : m_rest(text) {}

  bool Next(std::string_view& line) {
    if (m_done) return false;
    std::size_t pos = 0;
    while (pos < m_rest.size() && m_rest[pos] != '\r' && m_rest[pos] != '\n') ++pos;
    line = m_rest.substr(0, pos);
    if (pos == m_rest.size()) {
      m_done = true;
      return true;
    }
    const bool crlf = m_rest[pos] == '\r' && pos + 1 < m_rest.size() && m_rest[pos + 1] == '\n';
    m_rest.remove_prefix(pos + (crlf ? 2 : 1));
    return true;
  }

  // The text after the last line returned.
  std::string_view Rest() const { return m_done ? std::string_view() : m_rest; }

 private:
  std::string_view m_rest;
  bool m_done = false;
};

enum class TLoadedText { Nothing, OneLine, SeveralLines };

// The common start of every reader. Empties the sequence, loads the file and trims blanks and control
// characters from both ends of its text; says whether one line or several remain.
TLoadedText LoadText(const std::string& path, TSeqRecord& record, std::string* readError, std::string& bytes,
                     std::string_view& text) {
  record.sequence.clear();
  if (readError) readError->clear();
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return TLoadedText::Nothing;
  try {
    bytes = ReadFileContent(path);
  } catch (const TFileError& error) {
    if (readError) *readError = error.what();
    return TLoadedText::Nothing;
  }
  // Sequence text holds no NUL bytes; a compressed archive or trace does at once.
  if (HasGzipName(path) && std::string_view(bytes).substr(0, 65536).find('\0') != std::string_view::npos) {
    if (readError) *readError = path + ": Binary file, not a sequence file";
    return TLoadedText::Nothing;
  }
  text = bytes;
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  if (text.empty()) return TLoadedText::Nothing;
  return text.find_first_of("\r\n") != std::string_view::npos ? TLoadedText::SeveralLines : TLoadedText::OneLine;
}

// Every format but plain text needs at least two lines.
bool LoadLines(const std::string& path, TSeqRecord& record, std::string* readError, std::string& bytes,
               std::string_view& text) {
  return LoadText(path, record, readError, bytes, text) == TLoadedText::SeveralLines;
}

// Appends every line of `rest` without its line breaks.
void AppendLines(std::string_view rest, std::string& sequence) {
  sequence.reserve(sequence.size() + rest.size());
  TLineSplitter lines(rest);
  std::string_view line;
  while (lines.Next(line)) sequence += line;
}

// EMBL and GenBank: name lines until the start marker, then everything after it is sequence text.
void ReadFlatFile(const std::string& path, TSeqRecord& record, std::string* readError,
                  std::string_view startMarker, std::string_view nameMarker, std::size_t nameColumn) {
  std::string bytes;
  std::string_view text;
  if (!LoadLines(path, record, readError, bytes, text)) return;
  TLineSplitter lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    if (line.starts_with(startMarker)) {
      AppendLines(lines.Rest(), record.sequence);
      return;
    }
    if (line.starts_with(nameMarker)) {
      record.name = line.size() > nameColumn ? std::string(line.substr(nameColumn)) : std::string();
    }
  }
}

}  // namespace

void ReadFasta(const std::string& path, TSeqRecord& record, std::string* readError) {
  std::string bytes;
  std::string_view text;
  const TLoadedText loaded = LoadText(path, record, readError, bytes, text);
  // A plain-text file of up to 60 bases is a single line, as WritePlain writes it; it must read back.
  // A lone header line still yields nothing.
  if (loaded == TLoadedText::Nothing || (loaded == TLoadedText::OneLine && text.starts_with('>'))) return;
  record.sequence.reserve(text.size());
  TLineSplitter lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    if (line.starts_with('>')) {
      record.name = line.substr(1);
    } else {
      record.sequence += line;
    }
  }
}

void ReadEmbl(const std::string& path, TSeqRecord& record, std::string* readError) {
  // A standard DE line has its text from column 6; reading from column 5 keeps one leading blank.
  ReadFlatFile(path, record, readError, "SQ", "DE", 4);
}

void ReadGenBank(const std::string& path, TSeqRecord& record, std::string* readError) {
  ReadFlatFile(path, record, readError, "ORIGIN", "DEFINITION", 12);
}

void ReadPir(const std::string& path, TSeqRecord& record, std::string* readError) {
  std::string bytes;
  std::string_view text;
  if (!LoadLines(path, record, readError, bytes, text)) return;
  record.sequence.reserve(text.size());
  TLineSplitter lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    if (line.starts_with('>')) {
      record.name = line.substr(1);
    } else if (line.find("Length:") == std::string_view::npos) {
      // Free-text description lines of foreign files are kept too; the filter drops what is not a base.
      record.sequence += line;
    }
  }
}

void ReadGcg(const std::string& path, TSeqRecord& record, std::string* readError) {
  std::string bytes;
  std::string_view text;
  if (!LoadLines(path, record, readError, bytes, text)) return;
  TLineSplitter lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    if (line.find("Length:") != std::string_view::npos) {
      AppendLines(lines.Rest(), record.sequence);
      return;
    }
  }
}

}  // namespace vardelo
