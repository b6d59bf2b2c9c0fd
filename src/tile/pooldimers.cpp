/*
 * Keeps, for each 1-based pool, the primers already placed there, each packed once by Pack into a
 * duplex strand, a 1024-bit set of the 5-mers it holds and the code of its 3' 5-mer's reverse
 * complement. WorstWith packs the probe the same way and scores it against each member with
 * BestDuplexes. Above kExactPoolSize it first skips members that MayPair rules out. Add appends,
 * so WorstWith only sees primers added before the call.
 */
#include "tile/pooldimers.h"

#include "search/basecodes.h"

namespace vardelo {

namespace {

// 0..3 for A, C, G, T; -1 for any other letter.
int Code(char base) {
  const std::uint8_t code = kFoldedBaseCodes[static_cast<std::uint8_t>(base)];
  return code < 4 ? code : -1;
}

}  // namespace

TPoolDimers::TPoolDimers(int pools, const TDuplexEnergies& energies)
    : m_energies(energies), m_pools(std::size_t(pools > 0 ? pools : 1)) {}

TPoolDimers::TPlaced TPoolDimers::Pack(std::string_view primer, std::string name) {
  TPlaced placed{std::move(name), PackDuplexStrand(primer), {}, -1};
  int code = 0;
  int valid = 0;
  for (const char base : primer) {
    const int c = Code(base);
    // A non-base letter restarts the run, so a 5-mer is recorded only after five bases in a row.
    // The mask keeps the last five bases as 2-bit digits with the newest lowest, e.g. ACGTA gives
    // 0b0001101100 = 108.
    valid = c < 0 ? 0 : valid + 1;
    code = ((code << 2) | (c < 0 ? 0 : c)) & 1023;
    if (valid >= 5) placed.Pentamers[std::size_t(code >> 6)] |= std::uint64_t{1} << (code & 63);
  }
  if (valid >= 5) {
    // The reverse complement of the last five bases, read 5'->3'.
    int complement = 0;
    // Starting from the last base (the lowest digit), each complemented digit is shifted in first,
    // so the code reads 5'->3'; e.g. a tail AAAAC (code 1) gives GTTTT.
    for (std::size_t i = 0; i < 5; ++i) complement = (complement << 2) | (3 - ((code >> (2 * i)) & 3));
    placed.TailComplement = complement;
  }
  return placed;
}

bool TPoolDimers::MayPair(const TPlaced& a, const TPlaced& b) {
  const auto holds = [](const TPlaced& p, int code) {
    return code >= 0 && (p.Pentamers[std::size_t(code >> 6)] >> (code & 63) & 1U) != 0;
  };
  return holds(b, a.TailComplement) || holds(a, b.TailComplement);
}

float TPoolDimers::WorstWith(int pool, std::string_view primer, int* partner) const {
  const std::vector<TPlaced>& placed = m_pools[std::size_t(pool - 1)];
  const TPlaced probe = Pack(primer, {});
  const bool exact = placed.size() <= kExactPoolSize;
  float worst = 0;
  int worstIndex = -1;
  for (std::size_t k = 0; k < placed.size(); ++k) {
    if (!exact && !MayPair(probe, placed[k])) continue;
    const float dG = BestDuplexes(probe.Strand, placed[k].Strand, m_energies).extensible.dG;
    // Only a negative dG counts, and of equal minima the first member is kept.
    if (dG < worst) {
      worst = dG;
      worstIndex = static_cast<int>(k);
    }
  }
  if (partner != nullptr) *partner = worstIndex;
  return worst;
}

void TPoolDimers::Add(int pool, std::string_view primer, std::string name) {
  m_pools[std::size_t(pool - 1)].push_back(Pack(primer, std::move(name)));
}

}  // namespace vardelo
