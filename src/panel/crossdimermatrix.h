#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "panel/duplexenergies.h"

namespace vardelo {

// The two free energies of a cell, kcal/mol (0 where no duplex is more stable).
struct TDimerCell {
  float extensible = 0;
  float any = 0;
};

// The cells of every unordered pair of primers, each primer with itself included.
class TCrossDimerMatrix final {
 public:
  TCrossDimerMatrix() = default;
  // Computes every cell on `threads` threads (0: one per core). When `stop` becomes true the cells not
  // yet reached stay 0 and Complete() says false.
  TCrossDimerMatrix(const std::vector<std::string>& primers, const TDuplexEnergies& energies, int threads = 0,
                    const std::atomic<bool>* stop = nullptr);

  int Size() const { return m_size; }
  bool Complete() const { return m_complete; }
  // Either order of a and b gives the same cell.
  const TDimerCell& Cell(int a, int b) const;

 private:
  static std::size_t RowStart(int row, int size);

  int m_size = 0;
  bool m_complete = true;
  std::vector<TDimerCell> m_cells;  // the upper triangle, diagonal included, row by row
};

}  // namespace vardelo
