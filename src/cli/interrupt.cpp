#include "cli/interrupt.h"

#include <atomic>

namespace vardelo::cli {

namespace {

std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

extern "C" void OnInterrupt(int) { g_interrupted.store(true, std::memory_order_relaxed); }

}  // namespace

TInterruptGuard::TInterruptGuard() {
  g_interrupted.store(false);
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, &m_previous);
}

TInterruptGuard::~TInterruptGuard() { sigaction(SIGINT, &m_previous, nullptr); }

bool Interrupted() { return g_interrupted.load(std::memory_order_relaxed); }

}  // namespace vardelo::cli
