#include "search/progressqueue.h"

#include <utility>

namespace vardelo {

void TProgressQueue::Push(const TProgressEvent& event) {
  if (event.Kind == TProgressEvent::TKind::Step) {
    TProgressEvent* last = m_pending.empty() ? nullptr : &m_pending.back();
    if (last != nullptr && last->Kind == TProgressEvent::TKind::Step && last->Value == event.Value) {
      last->Repeat += event.Repeat;
    } else {
      m_pending.push_back(event);
    }
    m_pendingSteps += event.Repeat;
    if (m_pendingSteps >= kBatchSteps) Publish(false);
    return;
  }
  m_pending.push_back(event);
  Publish(false);
}

void TProgressQueue::Close() { Publish(true); }

void TProgressQueue::Publish(bool closing) {
  {
    const std::lock_guard lock(m_mutex);
    if (m_ready.empty()) {
      m_ready.swap(m_pending);
    } else {
      m_ready.insert(m_ready.end(), m_pending.begin(), m_pending.end());
    }
    if (closing) m_closed = true;
  }
  m_pending.clear();
  m_pendingSteps = 0;
  m_published.notify_one();
}

bool TProgressQueue::Take(std::vector<TProgressEvent>& events) {
  events.clear();
  std::unique_lock lock(m_mutex);
  m_published.wait(lock, [this] { return !m_ready.empty() || m_closed; });
  if (m_ready.empty()) return false;
  events.swap(m_ready);
  return true;
}

}  // namespace vardelo
