#include "insilicowindow/specificityrun.h"

#include <algorithm>

namespace vardelo {

void TSpecificityRun::Run(const std::function<void()>& changed) {
  m_changed = &changed;
  TSpecificityCheck& c = m_check;
  c.Result = RunInSilicoPcr(c.Genome, c.Primers, c.Rules, c.Conditions, this, &m_stop);
  m_percent.store(100, std::memory_order_relaxed);
  m_changed = nullptr;
}

void TSpecificityRun::Progressed(std::uint64_t done, std::uint64_t total) {
  if (total == 0) return;
  const int percent = static_cast<int>(std::min<std::uint64_t>(100, done * 100 / total));
  if (percent == m_percent.exchange(percent, std::memory_order_relaxed)) return;
  if (m_changed != nullptr) (*m_changed)();
}

}  // namespace vardelo
