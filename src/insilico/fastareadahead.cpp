#include "insilico/fastareadahead.h"

#include <memory>

#include "insilico/fastastream.h"

namespace vardelo {

TFastaReadAhead::TFastaReadAhead(const std::string& path, std::size_t chunkBases, std::size_t depth) {
  auto stream = std::make_shared<TFastaStream>(path);
  m_fileSize = stream->FileSize();
  m_spare.resize(depth);
  m_thread = std::thread([this, stream, chunkBases] {
    try {
      std::string name;
      while (stream->NextRecord(name)) {
        bool first = true;
        for (bool more = true; more; first = false) {
          TFastaChunk chunk;
          if (!TakeSpare(chunk)) return;
          chunk.Bases.clear();
          more = stream->ReadBases(chunk.Bases, chunkBases);
          chunk.StartsRecord = first;
          chunk.Name = first ? name : std::string();
          chunk.EndsRecord = !more;
          chunk.BytesRead = stream->BytesRead();
          Publish(std::move(chunk));
        }
      }
    } catch (...) {
      const std::lock_guard lock(m_mutex);
      m_error = std::current_exception();
    }
    const std::lock_guard lock(m_mutex);
    m_finished = true;
    m_changed.notify_all();
  });
}

TFastaReadAhead::~TFastaReadAhead() {
  {
    const std::lock_guard lock(m_mutex);
    m_cancelled = true;
  }
  m_changed.notify_all();
  m_thread.join();
}

bool TFastaReadAhead::Next(TFastaChunk& chunk) {
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [this] { return !m_ready.empty() || m_finished; });
  if (m_ready.empty()) {
    if (m_error) std::rethrow_exception(m_error);
    return false;
  }
  std::swap(chunk, m_ready.front());
  m_spare.push_back(std::move(m_ready.front()));
  m_ready.pop_front();
  m_changed.notify_all();
  return true;
}

bool TFastaReadAhead::TakeSpare(TFastaChunk& chunk) {
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [this] { return !m_spare.empty() || m_cancelled; });
  if (m_cancelled) return false;
  chunk = std::move(m_spare.back());
  m_spare.pop_back();
  return true;
}

void TFastaReadAhead::Publish(TFastaChunk&& chunk) {
  const std::lock_guard lock(m_mutex);
  m_ready.push_back(std::move(chunk));
  m_changed.notify_all();
}

}  // namespace vardelo
