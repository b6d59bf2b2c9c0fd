#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vardelo {

// A FASTA file read record by record and chunk by chunk, plain or gzip-compressed (told by its
// bytes, not its name), so that no more than a chunk of it is ever held. Bases come upper case;
// letters other than A, C, G, T stay as they are, everything that is not a letter is dropped.
// Every failure throws TFileError naming the path: unreadable, not FASTA, corrupt or truncated gzip.
class TFastaStream final {
 public:
  explicit TFastaStream(std::string path);
  ~TFastaStream();
  TFastaStream(const TFastaStream&) = delete;
  TFastaStream& operator=(const TFastaStream&) = delete;

  // Skips what is left of the current record and reads the next header: `name` is its first word
  // (at most 1000 bytes). False at the end of the file.
  bool NextRecord(std::string& name);

  // Appends up to `most` bases of the current record to `bases`; false once the record has none
  // left (nothing appended).
  bool ReadBases(std::string& bases, std::size_t most);

  // Bytes of the file (compressed ones for gzip) read so far, and the file's size.
  std::uint64_t BytesRead() const;
  std::uint64_t FileSize() const { return m_fileSize; }

 private:
  // The next byte, or -1 at the end of the file.
  int Peek();
  bool Refill();

  std::string m_path;
  gzFile m_file = nullptr;
  std::uint64_t m_fileSize = 0;
  std::vector<char> m_buffer;
  std::size_t m_position = 0;
  std::size_t m_end = 0;
  bool m_atLineStart = true;
  bool m_inRecord = false;
  bool m_sawRecord = false;
};

}  // namespace vardelo
