#pragma once

#include <atomic>
#include <csignal>

namespace vardelo::cli {

// Ctrl+C requests a stop while a guard lives, by setting the flag; a second Ctrl+C ends the program
// as usual.
class TInterruptGuard final {
 public:
  TInterruptGuard();
  ~TInterruptGuard();
  TInterruptGuard(const TInterruptGuard&) = delete;
  TInterruptGuard& operator=(const TInterruptGuard&) = delete;

  // Set by Ctrl+C; cleared when a guard starts.
  static const std::atomic<bool>& Flag();
  static bool Interrupted() { return Flag().load(std::memory_order_relaxed); }

 private:
  struct sigaction m_previous {};
};

}  // namespace vardelo::cli
