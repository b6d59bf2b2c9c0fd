#pragma once

#include <csignal>

namespace vardelo::cli {

// Ctrl+C requests the stop while a guard is installed; a second Ctrl+C ends the program as usual.
class TInterruptGuard final {
 public:
  TInterruptGuard();
  ~TInterruptGuard();
  TInterruptGuard(const TInterruptGuard&) = delete;
  TInterruptGuard& operator=(const TInterruptGuard&) = delete;

 private:
  struct sigaction m_previous {};
};

// True once Ctrl+C came since the last guard was installed.
bool Interrupted();

}  // namespace vardelo::cli
