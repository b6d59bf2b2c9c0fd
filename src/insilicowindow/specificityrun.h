#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "core/analysismethods.h"
#include "insilico/bindingrules.h"
#include "insilico/insilicopcr.h"
#include "insilico/primerset.h"

namespace vardelo {

// One check of a pair against a genome: what was asked and what the pass found.
struct TSpecificityCheck {
  std::string Genome;  // path bytes
  std::vector<TInSilicoPrimer> Primers;
  TBindingRules Rules;
  TTmConditions Conditions;
  TInSilicoResult Result;
};

// The window's background job: one in-silico PCR pass. Plain C++: the job calls Run on its thread,
// the window Stop and Percent on its own.
class TSpecificityRun final : public TInSilicoObserver {
 public:
  explicit TSpecificityRun(TSpecificityCheck check) : m_check(std::move(check)) {}

  // Calls `changed` as the file is read. Throws TFileError as RunInSilicoPcr does; a stop keeps what
  // was found until then (Check().Result.Stopped).
  void Run(const std::function<void()>& changed);
  void Stop() { m_stop.store(true, std::memory_order_relaxed); }
  // Of the file read so far, 0 to 100.
  int Percent() const { return m_percent.load(std::memory_order_relaxed); }
  // After Run.
  const TSpecificityCheck& Check() const { return m_check; }

  void Progressed(std::uint64_t done, std::uint64_t total) override;

 private:
  TSpecificityCheck m_check;
  const std::function<void()>* m_changed = nullptr;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_percent{0};
};

}  // namespace vardelo
