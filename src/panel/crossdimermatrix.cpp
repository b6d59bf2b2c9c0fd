#include "panel/crossdimermatrix.h"

#include <algorithm>
#include <thread>

#include "panel/duplexscan.h"

namespace vardelo {

std::size_t TCrossDimerMatrix::RowStart(int row, int size) {
  const std::size_t r = std::size_t(row);
  return r * std::size_t(size) - r * (r - 1) / 2;
}

TCrossDimerMatrix::TCrossDimerMatrix(const std::vector<std::string>& primers, const TDuplexEnergies& energies,
                                     int threads, const std::atomic<bool>* stop)
    : m_size(int(primers.size())) {
  m_cells.resize(RowStart(m_size, m_size));
  std::vector<TDuplexStrand> strands;
  strands.reserve(primers.size());
  for (const std::string& primer : primers) strands.push_back(PackDuplexStrand(primer));

  // Rows shorten along the triangle, so threads take the next row as they finish one.
  std::atomic<int> nextRow{0};
  std::atomic<bool> stopped{false};
  const auto work = [&] {
    for (int row = nextRow++; row < m_size; row = nextRow++) {
      if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
        stopped = true;
        return;
      }
      TDimerCell* cells = m_cells.data() + RowStart(row, m_size) - std::size_t(row);
      for (int column = row; column < m_size; ++column) {
        const TDuplexPair best =
            BestDuplexes(strands[std::size_t(row)], strands[std::size_t(column)], energies);
        cells[column] = {best.extensible.dG, best.any.dG};
      }
    }
  };
  const int count =
      std::clamp(threads > 0 ? threads : int(std::thread::hardware_concurrency()), 1, std::max(1, m_size));
  std::vector<std::thread> workers;
  for (int k = 1; k < count; ++k) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();
  m_complete = !stopped;
}

const TDimerCell& TCrossDimerMatrix::Cell(int a, int b) const {
  if (a > b) std::swap(a, b);
  return m_cells[RowStart(a, m_size) + std::size_t(b - a)];
}

}  // namespace vardelo
