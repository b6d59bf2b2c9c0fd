#include "docwindow/searchbacklog.h"

#include <utility>

namespace vardelo {

void TSearchBacklog::AddPhaseStarted(std::int32_t range, const std::string& heading) {
  TSearchHandOff entry;
  entry.Kind = TSearchHandOff::TKind::PhaseStarted;
  entry.Range = range;
  entry.Text = heading;
  Add(std::move(entry));
}

void TSearchBacklog::AddStep(const std::string& line) {
  std::lock_guard lock(m_mutex);
  if (m_closed) return;
  if (!m_entries.empty() && m_entries.back().Kind == TSearchHandOff::TKind::Stepped) {
    ++m_entries.back().Steps;
    m_entries.back().Text = line;
    return;
  }
  TSearchHandOff entry;
  entry.Steps = 1;
  entry.Text = line;
  m_entries.push_back(std::move(entry));
}

void TSearchBacklog::AddPhaseEnded(const std::string& line) {
  TSearchHandOff entry;
  entry.Kind = TSearchHandOff::TKind::PhaseEnded;
  entry.Text = line;
  Add(std::move(entry));
}

void TSearchBacklog::AddLogged(const TSearchReport& report) {
  TSearchHandOff entry;
  entry.Kind = TSearchHandOff::TKind::Logged;
  entry.Report = report;
  Add(std::move(entry));
}

void TSearchBacklog::Add(TSearchHandOff entry) {
  std::lock_guard lock(m_mutex);
  if (!m_closed) m_entries.push_back(std::move(entry));
}

std::vector<TSearchHandOff> TSearchBacklog::Take() {
  std::lock_guard lock(m_mutex);
  return std::exchange(m_entries, {});
}

std::vector<TSearchHandOff> TSearchBacklog::Close() {
  std::lock_guard lock(m_mutex);
  m_closed = true;
  return std::exchange(m_entries, {});
}

}  // namespace vardelo
