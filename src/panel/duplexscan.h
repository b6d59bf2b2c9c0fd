#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/dimers.h"
#include "panel/duplexenergies.h"

namespace vardelo {

// A primer packed once for all its duplex scans.
struct TDuplexStrand {
  std::vector<std::uint8_t> codes;             // 5'->3', 0..3 for A, C, G, T, 4 for any other letter
  std::vector<std::uint8_t> reversed;          // 3'->5', as it lies under a partner
  bool packed = false;                         // at most 64 bases: the planes below are filled
  std::uint64_t high = 0, low = 0, valid = 0;  // bit planes of codes
  std::uint64_t pairHigh = 0, pairLow = 0, pairValid = 0;  // of the codes pairing with `reversed`
};
TDuplexStrand PackDuplexStrand(std::string_view primer);

// The most stable helix found: its dG and where it lies. The top strand is one primer 5'->3', the
// bottom the other reversed; top base i faces bottom base i - shift.
struct TDuplex {
  float dG = 0;  // kcal/mol; 0 when no helix is more stable than that
  int shift = 0;
  int first = -1;  // top indices of the helix's outer pairs; -1 when there is none
  int last = -1;
};

// The most stable ungapped duplex of two primers in which a 3'-terminal base of either is paired
// (extensible), and the most stable of any kind. Helices end in Watson-Crick pairs and may hold
// single mismatches and internal loops of up to kLongestDuplexLoop mismatched columns; their ends
// take terminal-mismatch and dangling-end terms. The result does not
// depend on the order of the two: the scan takes them in one order, and `swapped` says that the
// top strand is `b`.
struct TDuplexPair {
  TDuplex extensible;
  TDuplex any;
  bool swapped = false;
};
TDuplexPair BestDuplexes(const TDuplexStrand& a, const TDuplexStrand& b, const TDuplexEnergies& energies);

// The helix drawn as the dimer report draws an alignment: 5'-top-3' over 3'-bottom-5', its paired
// columns marked '|', other complementary columns ':'. `top` and `bottom` are the two primers 5'->3'
// in the order the duplex's scan took them.
TRozevirAecord DuplexRecord(std::string_view top, std::string_view bottom, const TDuplex& duplex);

// The dimer report (CR LF lines) of the most stable duplex of primers `a` and `b` (5'->3'): the
// extensible one when `extensible`, otherwise the most stable of any kind.
std::string DrawBestDuplex(std::string_view a, std::string_view b, const TDuplexEnergies& energies,
                           bool extensible, char decimalSeparator = '.');

}  // namespace vardelo
