#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vardelo {

// A piece of a FASTA file as TFastaStream reads it: bases of one record, with the record's name on
// its first piece.
struct TFastaChunk {
  bool StartsRecord = false;
  std::string Name;  // the record's, on its first chunk
  std::string Bases;
  bool EndsRecord = false;
  std::uint64_t BytesRead = 0;  // of the file, when the chunk was read
};

// Reads a FASTA file on a thread of its own, a few chunks ahead of the caller, so that reading,
// decompressing and cleaning the bases overlap with whatever the caller does with them. Holds at
// most `depth` chunks of `chunkBases` bases besides the one the caller has.
class TFastaReadAhead final {
 public:
  // Opens the file at once: throws TFileError as TFastaStream does.
  TFastaReadAhead(const std::string& path, std::size_t chunkBases, std::size_t depth = 2);
  // Stops the reader without waiting for the rest of the file.
  ~TFastaReadAhead();
  TFastaReadAhead(const TFastaReadAhead&) = delete;
  TFastaReadAhead& operator=(const TFastaReadAhead&) = delete;

  // The next chunk in file order, into `chunk` (whose buffer goes back to the reader); false at the
  // end of the file. Throws the reader's TFileError once the chunks read before it are taken.
  bool Next(TFastaChunk& chunk);
  std::uint64_t FileSize() const { return m_fileSize; }

 private:
  void Read(const std::string& path, std::size_t chunkBases);
  // Waits for a spare buffer; false when the caller has gone.
  bool TakeSpare(TFastaChunk& chunk);
  void Publish(TFastaChunk&& chunk);

  std::uint64_t m_fileSize = 0;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<TFastaChunk> m_ready;
  std::vector<TFastaChunk> m_spare;
  bool m_finished = false;   // the reader has published its last chunk
  bool m_cancelled = false;  // the caller has gone
  std::exception_ptr m_error;
  std::thread m_thread;
};

}  // namespace vardelo
