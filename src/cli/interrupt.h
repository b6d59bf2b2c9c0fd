#pragma once

#include <atomic>

namespace vardelo::cli {

// Ctrl+C requests a stop while a guard is installed; a second Ctrl+C ends the program as usual.
class TInterruptGuard final {
 public:
  TInterruptGuard();
  ~TInterruptGuard();
  TInterruptGuard(const TInterruptGuard&) = delete;
  TInterruptGuard& operator=(const TInterruptGuard&) = delete;

 private:
  struct Previous;
  Previous* m_previous;  // the handler it replaced
};

// Whether Ctrl+C came since the guard was installed.
bool Interrupted();
// The flag itself, for engines that poll one.
const std::atomic<bool>& InterruptFlag();

}  // namespace vardelo::cli
