#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "panel/duplexenergies.h"
#include "panel/duplexscan.h"

namespace vardelo {

// The primers already placed in each pool, packed once, to ask how a new pair would sit with them.
class TPoolDimers final {
 public:
  // Above this many primers in a pool only partners whose 3'-terminal five bases pair fully with a
  // stretch of the other primer are scanned: the exact scan of every partner makes long schemes
  // quadratic.
  static constexpr std::size_t kExactPoolSize = 500;

  TPoolDimers(int pools, const TDuplexEnergies& energies);

  // The most stable extensible dimer (kcal/mol, 0 when none) of `primer` with the primers of `pool`
  // (1-based); `partner` receives the index of that primer in the pool, -1 when none.
  float WorstWith(int pool, std::string_view primer, int* partner = nullptr) const;
  // Places `primer` named `name` in `pool`.
  void Add(int pool, std::string_view primer, std::string name);
  // Primers placed in `pool` (1-based).
  std::size_t Size(int pool) const { return m_pools[std::size_t(pool - 1)].size(); }
  const std::string& Name(int pool, int index) const {
    return m_pools[std::size_t(pool - 1)][std::size_t(index)].Name;
  }

 private:
  struct TPlaced {
    std::string Name;
    TDuplexStrand Strand;
    std::array<std::uint64_t, 16> Pentamers{};  // bit k: the primer holds the 5-mer coded k
    int TailComplement = -1;                    // code of its 3' 5-mer's reverse complement; -1 if none
  };
  static TPlaced Pack(std::string_view primer, std::string name);
  static bool MayPair(const TPlaced& a, const TPlaced& b);

  const TDuplexEnergies& m_energies;
  std::vector<std::vector<TPlaced>> m_pools;
};

}  // namespace vardelo
