#include "insilico/fastastream.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "fileio/fileio.h"

namespace vardelo {

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;
constexpr std::size_t kMaxNameLength = 1000;

// Upper-case letters for letters, 0 for every byte a sequence drops.
constexpr std::array<char, 256> kBaseOfByte = [] {
  std::array<char, 256> table{};
  for (int c = 'A'; c <= 'Z'; ++c) {
    table[c] = static_cast<char>(c);
    table[c + ('a' - 'A')] = static_cast<char>(c);
  }
  return table;
}();

}  // namespace

TFastaStream::TFastaStream(std::string path) : m_path(std::move(path)) {
  // Streamed a chunk at a time, so a genome of any size is read (a plain human one is 3 GB).
  m_fileSize = CheckReadableFile(m_path, std::numeric_limits<std::uintmax_t>::max());
  m_file = gzopen(m_path.c_str(), "rb");
  if (m_file == nullptr) throw TFileError(m_path, "Cannot open the file");
  gzbuffer(m_file, kChunk);
  m_buffer.resize(kChunk);
}

TFastaStream::~TFastaStream() {
  if (m_file != nullptr) gzclose(m_file);
}

std::uint64_t TFastaStream::BytesRead() const {
  const z_off_t offset = gzoffset(m_file);
  return offset < 0 ? 0 : static_cast<std::uint64_t>(offset);
}

bool TFastaStream::Refill() {
  const int got = gzread(m_file, m_buffer.data(), static_cast<unsigned>(m_buffer.size()));
  // zlib reports a gzip stream cut short only as an error left behind at the end of the file.
  int code = Z_OK;
  if (got <= 0) gzerror(m_file, &code);
  if (got < 0 || code != Z_OK) {
    throw TFileError(m_path, code == Z_BUF_ERROR ? "Compressed file is truncated"
                             : code == Z_ERRNO   ? "Cannot read the file"
                                                 : "Compressed data is corrupt");
  }
  m_position = 0;
  m_end = static_cast<std::size_t>(got);
  return got > 0;
}

int TFastaStream::Peek() {
  if (m_position == m_end && !Refill()) return -1;
  return static_cast<unsigned char>(m_buffer[m_position]);
}

bool TFastaStream::NextRecord(std::string& name) {
  std::string skipped;
  while (m_inRecord && ReadBases(skipped, kChunk)) skipped.clear();
  // Before the first header only blank lines may come.
  for (int c = Peek(); c != '>'; c = Peek()) {
    if (c < 0) {
      if (!m_sawRecord) throw TFileError(m_path, "Not a FASTA file");
      return false;
    }
    if (!m_sawRecord && c != '\n' && c != '\r' && c != ' ' && c != '\t') {
      throw TFileError(m_path, "Not a FASTA file");
    }
    ++m_position;
  }
  ++m_position;  // '>'
  name.clear();
  bool inName = true;
  for (int c = Peek(); c >= 0 && c != '\n'; c = Peek()) {
    ++m_position;
    if (c == ' ' || c == '\t' || c == '\r') {
      inName = name.empty();
      continue;
    }
    if (inName && name.size() < kMaxNameLength) name += static_cast<char>(c);
  }
  m_atLineStart = true;
  m_inRecord = true;
  m_sawRecord = true;
  return true;
}

bool TFastaStream::ReadBases(std::string& bases, std::size_t most) {
  if (!m_inRecord) return false;
  const std::size_t before = bases.size();
  while (bases.size() - before < most) {
    if (m_position == m_end && !Refill()) {
      m_inRecord = false;
      break;
    }
    if (m_atLineStart && m_buffer[m_position] == '>') {
      m_inRecord = false;
      break;
    }
    // One line at most at a time, so that a header at a line start is never read as bases.
    const char* start = m_buffer.data() + m_position;
    const std::size_t room = std::min(m_end - m_position, most - (bases.size() - before));
    const char* newline = static_cast<const char*>(std::memchr(start, '\n', room));
    const std::size_t length = newline ? static_cast<std::size_t>(newline - start) + 1 : room;
    const std::size_t old = bases.size();
    bases.resize(old + length);
    char* out = bases.data() + old;
    std::size_t count = 0;
    for (std::size_t i = 0; i < length; ++i) {
      const char base = kBaseOfByte[static_cast<unsigned char>(start[i])];
      out[count] = base;
      count += base != 0;
    }
    bases.resize(old + count);
    m_position += length;
    m_atLineStart = newline != nullptr;
  }
  return bases.size() > before;
}

}  // namespace vardelo
