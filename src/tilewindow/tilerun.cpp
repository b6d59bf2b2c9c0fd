#include "tilewindow/tilerun.h"

#include <chrono>
#include <utility>

#include "tile/tilerun.h"
#include "tile/variantgenomes.h"

namespace vardelo {

TTileRun::TTileRun(TTileInput input, std::string genomes, std::string background)
    : m_input(std::move(input)), m_genomes(std::move(genomes)), m_background(std::move(background)) {
  m_total = static_cast<std::int64_t>(m_input.Reference.size());
}

void TTileRun::Run(const std::function<void()>& changed) {
  const auto start = std::chrono::steady_clock::now();
  TVariantGenomes variants;
  if (!m_genomes.empty()) {
    variants = TVariantGenomes(m_genomes);
    m_input.Variants = &variants;
  }
  std::vector<TTileRecord> records{{m_input.Chrom, m_input.Reference}};
  const TTileChecks checks{m_background, m_input.Prototype.TmConditions(), m_genomes};
  std::vector<TTileScheme> schemes =
      TileRecords(m_input, records, checks, &m_stop, [&](std::int64_t done, std::int64_t total) {
        m_done.store(done, std::memory_order_relaxed);
        m_total.store(total, std::memory_order_relaxed);
        changed();
      });
  m_scheme = schemes.empty() ? TTileScheme{} : std::move(schemes.front());
  m_input.Variants = nullptr;
  m_stopped = m_scheme.Stopped || m_stop.load(std::memory_order_relaxed);
  m_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace vardelo
