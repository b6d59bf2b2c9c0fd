#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace vardelo {

// One record of a FASTA file as the stream hands it over.
struct TFastaRecord {
  std::string Name;         // the header's first word
  std::string Description;  // the rest of the header, trimmed
  std::string Sequence;     // every byte of the record's lines but blanks and control characters
};

// Reads a FASTA file record by record, plain or gzip-compressed (by its content, not its name), so
// that a genome is never held whole: only the record being read. Lines before the first header are
// ignored. Also keeps a CRC-32 of every byte read (inflated), for the run's provenance.
class TFastaRecordStream final {
 public:
  // Throws TFileError when the file cannot be opened.
  explicit TFastaRecordStream(const std::string& path);
  ~TFastaRecordStream();
  TFastaRecordStream(const TFastaRecordStream&) = delete;
  TFastaRecordStream& operator=(const TFastaRecordStream&) = delete;

  // The next record into `record`; false at the end of the file. Throws TFileError for corrupt or
  // truncated compressed data and read errors.
  bool Next(TFastaRecord& record);
  // When set, Next leaves the sequence of a record whose name this rejects empty (it is still read).
  void KeepSequenceOf(std::function<bool(const std::string& name)> keep) { m_keep = std::move(keep); }

  std::uint32_t Checksum() const { return m_checksum; }

 private:
  // The next line without its end into `line`; false at the end of the file.
  bool ReadLine(std::string& line);
  bool Fill();

  struct TGzFile;
  std::string m_path;
  std::unique_ptr<TGzFile> m_file;
  std::string m_buffer;
  std::size_t m_at = 0;
  bool m_eof = false;
  std::string m_pendingHeader;
  bool m_hasPendingHeader = false;
  std::uint32_t m_checksum = 0;
  std::function<bool(const std::string&)> m_keep;
};

}  // namespace vardelo
