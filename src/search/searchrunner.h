#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace vardelo {

class TPrimerWizard;

// What a failed search tells the user: "out of memory" for a failed allocation, otherwise the
// exception's own text ("search failed" when it has none).
std::string SearchFailureText(const std::exception& error);

// Sets the calling thread one priority step below normal, where searches run.
void LowerThreadPriority();

// Runs one search on a thread of its own and owns it until it has finished.
class TSearchRunner final {
 public:
  // Called on the search thread once Execute has returned, with whether stop had been requested.
  using TFinishedEvent = std::function<void(bool stopped)>;

  TSearchRunner() = default;
  TSearchRunner(const TSearchRunner&) = delete;
  TSearchRunner& operator=(const TSearchRunner&) = delete;
  // Requests stop and waits for the thread.
  ~TSearchRunner();

  // Starts `wizard` one priority step below normal. Waits for a previous search of this runner first,
  // and lets go of that one's wizard.
  void Start(std::shared_ptr<TPrimerWizard> wizard, TFinishedEvent finished = {});
  // Sets the running search's stop flag; it makes no observer call afterwards. Any thread.
  void RequestStop();
  // Blocks until the search thread has ended.
  void Wait();
  // Why the last search ended early (out of memory, a sequence too long to index); empty when it did
  // not fail. Set before `finished` runs.
  std::string Error() const;

 private:
  mutable std::mutex m_mutex;  // guards m_wizard and m_error across threads
  std::shared_ptr<TPrimerWizard> m_wizard;
  std::string m_error;
  std::thread m_thread;
};

}  // namespace vardelo
