#include "cli/interrupt.h"

#include <atomic>
#include <csignal>

namespace vardelo::cli {

namespace {

std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

extern "C" void OnInterrupt(int) { g_interrupted.store(true, std::memory_order_relaxed); }

}  // namespace

struct TInterruptGuard::Previous {
  struct sigaction action {};
};

TInterruptGuard::TInterruptGuard() : m_previous(new Previous) {
  g_interrupted.store(false);
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, &m_previous->action);
}

TInterruptGuard::~TInterruptGuard() {
  sigaction(SIGINT, &m_previous->action, nullptr);
  delete m_previous;
}

bool Interrupted() { return g_interrupted.load(std::memory_order_relaxed); }

const std::atomic<bool>& InterruptFlag() { return g_interrupted; }

}  // namespace vardelo::cli
