#include "docwindow/searchbacklog.h"

#include <utility>

namespace vardelo {

bool TSearchBacklog::AddPhaseStarted(std::int32_t range, const std::string& heading) {
  TSearchHandOff entry;
  entry.Kind = TSearchHandOff::TKind::PhaseStarted;
  entry.Range = range;
  entry.Text = heading;
  return Add(std::move(entry));
}

bool TSearchBacklog::AddStep(const std::string& line) {
  std::lock_guard lock(m_mutex);
  if (m_closed) return false;
  if (!m_entries.empty() && m_entries.back().Kind == TSearchHandOff::TKind::Stepped) {
    ++m_entries.back().Steps;
    m_entries.back().Text = line;
  } else {
    TSearchHandOff entry;
    entry.Steps = 1;
    entry.Text = line;
    m_entries.push_back(std::move(entry));
  }
  if (m_takeScheduled || TClock::now() - m_lastTake < m_interval) return false;
  m_takeScheduled = true;
  return true;
}

bool TSearchBacklog::AddPhaseEnded(const std::string& line) {
  TSearchHandOff entry;
  entry.Kind = TSearchHandOff::TKind::PhaseEnded;
  entry.Text = line;
  return Add(std::move(entry));
}

bool TSearchBacklog::AddLogged(const TSearchReport& report) {
  TSearchHandOff entry;
  entry.Kind = TSearchHandOff::TKind::Logged;
  entry.Report = report;
  return Add(std::move(entry));
}

bool TSearchBacklog::Add(TSearchHandOff entry) {
  std::lock_guard lock(m_mutex);
  if (m_closed) return false;
  m_entries.push_back(std::move(entry));
  if (m_takeScheduled) return false;
  m_takeScheduled = true;
  return true;
}

std::vector<TSearchHandOff> TSearchBacklog::Take() {
  std::lock_guard lock(m_mutex);
  m_takeScheduled = false;
  m_lastTake = TClock::now();
  return std::exchange(m_entries, {});
}

std::vector<TSearchHandOff> TSearchBacklog::Close() {
  std::lock_guard lock(m_mutex);
  m_closed = true;
  return std::exchange(m_entries, {});
}

}  // namespace vardelo
