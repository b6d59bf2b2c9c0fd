#include "search/searchrunner.h"

#include <cerrno>
#include <exception>
#include <new>
#include <utility>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "search/primerwizard.h"

namespace vardelo {

void LowerThreadPriority() {
#ifdef __linux__
  // On Linux a thread's nice value is its own; one step up is one priority step down.
  const auto tid = static_cast<id_t>(syscall(SYS_gettid));
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, tid);
  if (errno == 0) setpriority(PRIO_PROCESS, tid, nice + 1);
#endif
}

std::string SearchFailureText(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return "out of memory";
  std::string text = error.what();
  return text.empty() ? "search failed" : text;
}

TSearchRunner::~TSearchRunner() {
  RequestStop();
  Wait();
}

void TSearchRunner::Start(std::shared_ptr<TPrimerWizard> wizard, TFinishedEvent finished) {
  Wait();
  std::shared_ptr<TPrimerWizard> shared(std::move(wizard));
  {
    const std::lock_guard lock(m_mutex);
    m_wizard = shared;
    m_error.clear();
  }
  m_thread = std::thread([this, shared, finished = std::move(finished)] {
    LowerThreadPriority();
    // An exception must not escape the thread: the search ends and the caller is told why.
    try {
      shared->Execute();
    } catch (const std::exception& error) {
      std::string text = SearchFailureText(error);
      const std::lock_guard lock(m_mutex);
      m_error = std::move(text);
    }
    if (finished) finished(shared->StopRequested());
  });
}

void TSearchRunner::RequestStop() {
  const std::lock_guard lock(m_mutex);
  if (m_wizard) m_wizard->RequestStop();
}

std::string TSearchRunner::Error() const {
  const std::lock_guard lock(m_mutex);
  return m_error;
}

void TSearchRunner::Wait() {
  if (m_thread.joinable()) m_thread.join();
  const std::lock_guard lock(m_mutex);
  m_wizard.reset();
}

}  // namespace vardelo
