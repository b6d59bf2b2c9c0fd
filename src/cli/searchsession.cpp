#include "cli/searchsession.h"

#include "cli/interrupt.h"

#include <atomic>
#include <chrono>
#include <clocale>
#include <ctime>
#include <iostream>
#include <memory>
#include <new>
#include <thread>
#include <utility>

#include "search/primerwizard.h"
#include "search/searchadvisor.h"
#include "search/searchrunner.h"

namespace vardelo::cli {

namespace {

std::string Now(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  return std::strftime(text, sizeof text, format, &local) > 0 ? std::string(text) : std::string();
}

}  // namespace

TSearchSession::TSearchSession(std::string appVersion, bool showProgress)
    : m_showProgress(showProgress), m_log(std::move(appVersion)) {}

bool TSearchSession::Run(TSearchInput input, TSearchAdvisor* advisor) {
  // The header's date and time: the system's short date and long time.
  std::setlocale(LC_TIME, "");
  m_date = Now("%x");
  m_time = Now("%X");
  TInterruptGuard guard;
  TSearchRunner runner;
  try {
    auto search =
        std::make_shared<TPrimerWizard>(std::move(input), m_pairs, static_cast<TSearchObserver*>(this));
    if (advisor) {
      search->KeepVerdicts();
      advisor->Follow(search);
    }
    runner.Start(std::move(search), [this](bool) {
      const std::lock_guard lock(m_mutex);
      m_finished = true;
      m_changed.notify_all();
    });
  } catch (const std::bad_alloc&) {
    m_error = "out of memory";
    return false;
  }
  bool stopRequested = false;
  std::unique_lock lock(m_mutex);
  while (!m_finished) {
    m_changed.wait_for(lock, std::chrono::milliseconds(100));
    if (!stopRequested && Interrupted()) {
      stopRequested = true;
      runner.RequestStop();
    }
    if (m_showProgress && !m_finished) ShowProgress();
  }
  lock.unlock();
  runner.Wait();
  if (m_showProgress) ClearProgress();
  m_error = runner.Error();
  if (!m_error.empty()) return false;
  if (stopRequested) {
    m_canceled = true;
    m_log.WriteCanceled();
  }
  return true;
}

bool TSearchSession::Advise(TSearchAdvisor& advisor) {
  TInterruptGuard guard;
  std::atomic<bool> finished{false};
  bool completed = false;
  std::thread thread([&] {
    completed = advisor.Run();
    finished.store(true, std::memory_order_release);
  });
  while (!finished.load(std::memory_order_acquire)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (Interrupted()) advisor.RequestStop();
    if (m_showProgress) {
      std::string line = "What to relax: search " + std::to_string(advisor.Done() + 1);
      if (advisor.Total() > 0) line += " of " + std::to_string(advisor.Total());
      ShowProgressLine(std::move(line));
    }
  }
  thread.join();
  if (m_showProgress) ClearProgress();
  m_error = advisor.Error();
  m_canceled = !completed && m_error.empty();
  return completed;
}

void TSearchSession::PhaseStarted(std::int32_t range, const std::string& heading) {
  const std::lock_guard lock(m_mutex);
  m_heading = heading.rfind("=> ", 0) == 0 ? heading.substr(3) : heading;
  m_range = range;
  m_position = 1;
  m_step.clear();
}

void TSearchSession::ProgressStepped(const std::string& line) {
  const std::lock_guard lock(m_mutex);
  m_step = line;
  m_position += 10;
}

void TSearchSession::PhaseEnded(const std::string& line) {
  const std::lock_guard lock(m_mutex);
  m_step = line;
}

void TSearchSession::PhaseLogged(const TSearchReport& report) {
  m_reports.push_back(report);
  m_log.WriteReport(report, m_date, m_time);
}

void TSearchSession::ShowProgress() {
  if (m_heading.empty()) return;
  std::string line = m_heading;
  if (m_range > 0) {
    const auto percent = std::min<std::int64_t>(100, m_position * 100 / m_range);
    line += " " + std::to_string(percent) + "%";
  }
  const auto found = m_step.find_first_not_of(' ');
  if (found != std::string::npos) line += "  " + m_step.substr(found);
  ShowProgressLine(std::move(line));
}

void TSearchSession::ShowProgressLine(std::string line) {
  const std::size_t width = line.size();
  if (line.size() < m_shownWidth) line.append(m_shownWidth - line.size(), ' ');
  std::cerr << '\r' << line << std::flush;
  m_shownWidth = width;
}

void TSearchSession::ClearProgress() {
  if (m_shownWidth == 0) return;
  std::cerr << '\r' << std::string(m_shownWidth, ' ') << '\r' << std::flush;
  m_shownWidth = 0;
}

}  // namespace vardelo::cli
