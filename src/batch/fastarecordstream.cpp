#include "batch/fastarecordstream.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>

#include "fileio/fileerror.h"

namespace vardelo {

struct TFastaRecordStream::TGzFile {
  gzFile File = nullptr;
  ~TGzFile() {
    if (File != nullptr) gzclose(File);
  }
};

namespace {

// Large enough that inflating dominates; small, as a target list is read by every shard.
constexpr unsigned kChunk = 1U << 16;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

TFastaRecordStream::TFastaRecordStream(const std::string& path) : m_path(path), m_file(new TGzFile) {
  errno = 0;
  m_file->File = gzopen(path.c_str(), "rb");
  if (m_file->File == nullptr) {
    throw TFileError(path, errno != 0 ? std::strerror(errno) : "Cannot be opened");
  }
  gzbuffer(m_file->File, kChunk);
}

TFastaRecordStream::~TFastaRecordStream() = default;

bool TFastaRecordStream::Fill() {
  if (m_eof) return false;
  m_buffer.erase(0, m_at);
  m_at = 0;
  const std::size_t old = m_buffer.size();
  m_buffer.resize(old + kChunk);
  const int got = gzread(m_file->File, m_buffer.data() + old, kChunk);
  if (got < 0) {
    int code = 0;
    const char* message = gzerror(m_file->File, &code);
    m_buffer.resize(old);
    throw TFileError(m_path, code == Z_ERRNO ? std::strerror(errno)
                                             : std::string("Compressed data is corrupt: ") + message);
  }
  m_buffer.resize(old + static_cast<std::size_t>(got));
  m_checksum = static_cast<std::uint32_t>(
      crc32(m_checksum, reinterpret_cast<const Bytef*>(m_buffer.data() + old), static_cast<uInt>(got)));
  if (got == 0) {
    // gzread reads a gzip member cut short as its end; gzerror tells.
    int code = 0;
    gzerror(m_file->File, &code);
    if (code != Z_OK && code != Z_BUF_ERROR) throw TFileError(m_path, "Compressed data is corrupt");
    if (code == Z_BUF_ERROR) throw TFileError(m_path, "Compressed file is truncated");
    m_eof = true;
  }
  return got > 0;
}

bool TFastaRecordStream::ReadLine(std::string& line) {
  while (true) {
    const std::size_t end = m_buffer.find('\n', m_at);
    if (end != std::string::npos) {
      line.assign(m_buffer, m_at, end - m_at);
      m_at = end + 1;
      return true;
    }
    if (!Fill()) {
      if (m_at >= m_buffer.size()) return false;
      line.assign(m_buffer, m_at);
      m_at = m_buffer.size();
      return true;
    }
  }
}

bool TFastaRecordStream::Next(TFastaRecord& record) {
  record = {};
  std::string line;
  if (!m_hasPendingHeader) {
    while (true) {
      if (!ReadLine(line)) return false;
      if (!line.empty() && line[0] == '>') break;
    }
    m_pendingHeader = std::move(line);
  }
  m_hasPendingHeader = false;
  const std::string_view header = Trimmed(std::string_view(m_pendingHeader).substr(1));
  std::size_t word = 0;
  while (word < header.size() && !IsBlank(header[word])) ++word;
  record.Name.assign(header.substr(0, word));
  record.Description.assign(Trimmed(header.substr(word)));
  const bool keep = !m_keep || m_keep(record.Name);
  while (ReadLine(line)) {
    if (!line.empty() && line[0] == '>') {
      m_pendingHeader = std::move(line);
      m_hasPendingHeader = true;
      break;
    }
    if (!keep) continue;
    for (const char c : line) {
      if (!IsBlank(c)) record.Sequence.push_back(c);
    }
  }
  return true;
}

}  // namespace vardelo
