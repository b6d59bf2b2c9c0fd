#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "search/primerpairlist.h"
#include "search/searchinput.h"
#include "search/searchlog.h"
#include "search/searchobserver.h"

namespace vardelo {
class TSearchAdvisor;
}

namespace vardelo::cli {

// One search run to its end on the engine's runner, with the log written as the phases finish, a
// progress line on a terminal's stderr, and Ctrl+C turned into the engine's stop request.
class TSearchSession final : private TSearchObserver {
 public:
  TSearchSession(std::string appVersion, bool showProgress);

  // Runs the search and waits for it. False when it failed (Error() says why); a search stopped by
  // Ctrl+C returns true with Canceled() set and the cancel notice in the log. With `advisor`, the
  // search keeps what the advice reads and `advisor` follows it.
  bool Run(TSearchInput input, TSearchAdvisor* advisor = nullptr);

  // Runs `advisor` and waits for it, with its progress on a terminal's stderr and Ctrl+C as its stop.
  // False when it did not finish: Ctrl+C sets Canceled(), a failure sets Error(). The log is untouched.
  bool Advise(TSearchAdvisor& advisor);

  bool Canceled() const { return m_canceled; }
  const std::string& Error() const { return m_error; }
  // The reports of the phases that ran to their end, in order.
  const std::vector<TSearchReport>& Reports() const { return m_reports; }
  const TPrimerPairList& Pairs() const { return m_pairs; }
  const TSearchLog& Log() const { return m_log; }

 private:
  // Called on the search thread while the main thread only waits.
  void PhaseStarted(std::int32_t range, const std::string& heading) override;
  void ProgressStepped(const std::string& line) override;
  void PhaseEnded(const std::string& line) override;
  void PhaseLogged(const TSearchReport& report) override;

  void ShowProgress();
  // Overwrites the progress line shown last with `line`.
  void ShowProgressLine(std::string line);
  void ClearProgress();

  bool m_showProgress;
  std::string m_date;
  std::string m_time;
  TSearchLog m_log;
  TPrimerPairList m_pairs;
  std::vector<TSearchReport> m_reports;
  bool m_canceled = false;
  std::string m_error;

  std::mutex m_mutex;  // guards the progress state and m_finished
  std::condition_variable m_changed;
  bool m_finished = false;
  std::string m_heading;
  std::string m_step;
  std::int64_t m_position = 0;
  std::int32_t m_range = 0;
  std::size_t m_shownWidth = 0;
};

}  // namespace vardelo::cli
