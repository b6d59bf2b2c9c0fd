#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/thermodynamics.h"
#include "core/tmsantalucia.h"

namespace vardelo {

// TmNN or TmSantaLucia of the candidates of one strand without summing each one from scratch. The
// enthalpy and entropy sums of a candidate extend those of the next shorter one sharing its 5' end
// by one pair, in the order TmNN adds them, so each chain of sums is built once and every Tm stays
// bit-identical to that of the primer read 5'->3'.
class TTmCache final {
 public:
  // The methods the cache computes.
  static constexpr bool Covers(TTmMethod method) {
    return method == TTmMethod::NearestNeighbour || method == TTmMethod::SantaLucia;
  }

  // `strand` must outlive the cache. `reversed`: the primer reads the candidate backwards (a lower
  // primer), so its 5' end is the candidate's last base. `longest`: the longest candidate.
  // `method` must be one the cache covers.
  void Reset(std::string_view strand, bool reversed, int longest, TTmMethod method,
             const TTmConditions& conditions);
  // TmNN with these concentrations.
  void Reset(std::string_view strand, bool reversed, int longest, int naConc, int dnaConc);

  // The Tm of the candidate of `length` >= 1 bases from 0-based `start` (read backwards when reversed).
  float Tm(std::int64_t start, int length);

 private:
  void BuildChain(std::int64_t key, std::size_t slot);
  float SantaLuciaTm(std::int64_t key, std::size_t at, int length) const;

  std::string_view m_strand;
  bool m_reversed = false;
  bool m_santaLucia = false;
  int m_longest = 0;
  TTmNNTerms m_terms;
  TSantaLuciaTerms m_santaLuciaTerms;
  TNearestNeighbour m_pairs[4][4];  // by base code, A C G T
  TSantaLuciaSums m_santaLuciaPairs[4][4];
  // Ring of chains keyed by the 0-based index of the primer's 5' end; chain m holds the sums of m
  // pairs: in m_dH and m_dS for TmNN, in m_sums with the G+C count in m_gc for TmSantaLucia.
  std::vector<std::int64_t> m_keys;
  std::vector<float> m_dH;
  std::vector<float> m_dS;
  std::vector<TSantaLuciaSums> m_sums;
  std::vector<std::int32_t> m_gc;
};

}  // namespace vardelo
