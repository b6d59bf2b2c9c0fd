#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "tile/tilescheme.h"
#include "tile/tilewalker.h"

namespace vardelo {

// One walk of the tile dialog's background job. Plain C++: the job calls Run on its thread, the
// dialog Stop and the progress accessors on its own.
class TTileRun final {
 public:
  // `genomes` and `background`: FASTA paths (bytes), empty for none; read by Run, on the job's thread.
  TTileRun(TTileInput input, std::string genomes, std::string background);

  // Walks, calling `changed` after each window. Throws TFileError for a file that cannot be read.
  void Run(const std::function<void()>& changed);
  void Stop() { m_stop.store(true, std::memory_order_relaxed); }

  // Reference bases walked so far, of Total().
  std::int64_t Done() const { return m_done.load(std::memory_order_relaxed); }
  std::int64_t Total() const { return m_total.load(std::memory_order_relaxed); }
  // After Run: the walk ended at Stop, so its scheme is incomplete.
  bool Stopped() const { return m_stopped; }
  TTileScheme& Scheme() { return m_scheme; }
  double Seconds() const { return m_seconds; }
  const std::string& NamePrefix() const { return m_input.NamePrefix; }

 private:
  TTileInput m_input;
  std::string m_genomes;
  std::string m_background;
  std::atomic<bool> m_stop{false};
  std::atomic<std::int64_t> m_done{0};
  std::atomic<std::int64_t> m_total{0};
  bool m_stopped = false;
  TTileScheme m_scheme;
  double m_seconds = 0;
};

}  // namespace vardelo
