#include "panel/duplexscan.h"

#include <algorithm>
#include <limits>

#include "core/nucleotides.h"
#include "core/thermodynamics.h"

namespace vardelo {

namespace {

constexpr float kNone = std::numeric_limits<float>::infinity();

bool Pairs(std::uint8_t a, std::uint8_t b) { return a < 4 && b < 4 && a + b == 3; }

// An open helix: its energy so far and the top index of its first pair.
struct TOpenHelix {
  float dG = kNone;
  int first = -1;
};

void Keep(TDuplex& best, float dG, int shift, int first, int last) {
  if (dG < best.dG) best = {dG, shift, first, last};
}

// One diagonal: top base j + shift against bottom base j, for j in [from, to]. A helix runs from one
// paired column to another, over every column between them, so each pair extends the helix that
// ends at the paired column before it. `open` holds helices of any start, `fromEnd` only those
// starting at the bottom's 3' end (j = 0).
void ScanDiagonal(const TDuplexStrand& topStrand, const TDuplexStrand& bottomStrand, int shift, int from,
                  int to, const TDuplexEnergies& e, TDuplexPair& best) {
  const std::uint8_t* top = topStrand.codes.data();
  const std::uint8_t* bottom = bottomStrand.reversed.data();
  const int topLength = int(topStrand.codes.size());
  const int bottomLength = int(bottomStrand.reversed.size());
  const auto topAt = [&](int i) { return i >= 0 && i < topLength ? top[i] : std::uint8_t{4}; };
  const auto bottomAt = [&](int j) { return j >= 0 && j < bottomLength ? bottom[j] : std::uint8_t{4}; };
  TOpenHelix open, fromEnd;  // ending at the paired column `last`
  int last = from - kLongestDuplexLoop - 2;
  for (int j = from; j <= to; ++j) {
    const int i = j + shift;
    const std::uint8_t t = top[i];
    const std::uint8_t u = bottom[j];
    if (!Pairs(t, u)) continue;
    const int gap = j - last - 1;
    float link = kNone;
    if (gap == 0) {
      link = e.stack[top[i - 1]][t][bottom[j - 1]][u];
    } else if (gap == 1) {
      link = e.stack[top[i - 2]][top[i - 1]][bottom[j - 2]][bottom[j - 1]] +
             e.stack[top[i - 1]][t][bottom[j - 1]][u];
    } else if (gap <= kLongestDuplexLoop) {
      const int k = last + shift;
      link = e.loop[std::size_t(gap)] + e.loopEnd[top[k]][top[k + 1]][bottom[last]][bottom[last + 1]] +
             e.loopEnd[top[i - 1]][t][bottom[j - 1]][u];
    }
    link += e.pairSalt;
    const TOpenHelix extended{open.dG + link, open.first};
    const TOpenHelix extendedFromEnd{fromEnd.dG + link, fromEnd.first};
    const float terminalAT = (t == 0 || t == 3) ? e.terminalAT : 0.0F;
    const float start = e.initiation + terminalAT + e.end[u][bottomAt(j - 1)][t][topAt(i - 1)];
    const float close = terminalAT + e.end[t][topAt(i + 1)][u][bottomAt(j + 1)];
    Keep(best.any, extended.dG + close, shift, extended.first, i);
    if (i == topLength - 1) Keep(best.extensible, extended.dG + close, shift, extended.first, i);
    Keep(best.extensible, extendedFromEnd.dG + close, shift, extendedFromEnd.first, i);
    open = start < extended.dG ? TOpenHelix{start, i} : extended;
    fromEnd = j == 0 ? TOpenHelix{start, i} : extendedFromEnd;
    last = j;
  }
}

// Bit j: top base j + shift pairs bottom base j. Both strands packed.
std::uint64_t PairedColumns(const TDuplexStrand& top, const TDuplexStrand& bottom, int shift) {
  if (shift >= 64 || shift <= -64) return 0;
  const auto moved = [shift](std::uint64_t plane) { return shift >= 0 ? plane >> shift : plane << -shift; };
  return (moved(top.high) ^ bottom.pairHigh) & (moved(top.low) ^ bottom.pairLow) & moved(top.valid) &
         bottom.pairValid;
}

TDuplexPair Scan(const TDuplexStrand& top, const TDuplexStrand& bottom, const TDuplexEnergies& e) {
  TDuplexPair best;
  const int topLength = int(top.codes.size());
  const int bottomLength = int(bottom.reversed.size());
  for (int shift = topLength - 1; shift >= 1 - bottomLength; --shift) {
    const int from = std::max(0, -shift);
    const int to = std::min(bottomLength, topLength - shift) - 1;
    if (!top.packed || !bottom.packed) {
      ScanDiagonal(top, bottom, shift, from, to, e, best);
      continue;
    }
    // A helix needs two paired columns with at most a loop between them; its ends are paired columns.
    const std::uint64_t paired = PairedColumns(top, bottom, shift);
    std::uint64_t nearby = 0;
    for (int distance = 1; distance <= kLongestDuplexLoop + 1; ++distance) nearby |= paired >> distance;
    if ((paired & nearby) == 0) continue;
    ScanDiagonal(top, bottom, shift, __builtin_ctzll(paired), 63 - __builtin_clzll(paired), e, best);
  }
  return best;
}

}  // namespace

TDuplexStrand PackDuplexStrand(std::string_view primer) {
  TDuplexStrand strand;
  for (const char c : primer) strand.codes.push_back(kBaseCodes[static_cast<unsigned char>(c)]);
  strand.reversed.assign(strand.codes.rbegin(), strand.codes.rend());
  strand.packed = strand.codes.size() <= 64;
  if (!strand.packed) return strand;
  for (std::size_t k = 0; k < strand.codes.size(); ++k) {
    const std::uint64_t bit = std::uint64_t{1} << k;
    const std::uint8_t code = strand.codes[k];
    if (code < 4) {
      strand.valid |= bit;
      strand.high |= (code & 2) != 0 ? bit : 0;
      strand.low |= (code & 1) != 0 ? bit : 0;
    }
    // The planes of the base that pairs with reversed[k], inverted so that a pair differs in both bits.
    const std::uint8_t facing = strand.reversed[k];
    if (facing < 4) {
      const int inverted = ~(3 - facing);
      strand.pairValid |= bit;
      strand.pairHigh |= (inverted & 2) != 0 ? bit : 0;
      strand.pairLow |= (inverted & 1) != 0 ? bit : 0;
    }
  }
  return strand;
}

TDuplexPair BestDuplexes(const TDuplexStrand& a, const TDuplexStrand& b, const TDuplexEnergies& energies) {
  // One order for both, so that the float sums are the same whichever primer comes first.
  const bool swapped = b.codes < a.codes;
  TDuplexPair best = swapped ? Scan(b, a, energies) : Scan(a, b, energies);
  best.swapped = swapped;
  return best;
}

TRozevirAecord DuplexRecord(std::string_view top, std::string_view bottom, const TDuplex& duplex) {
  const std::string topText = "5'-" + std::string(top) + "-3'";
  const std::string bottomText = "3'-" + Reverse(bottom) + "-5'";
  const int topOffset = std::max(0, -duplex.shift);
  const int bottomOffset = std::max(0, duplex.shift);
  const int width = std::max(topOffset + int(topText.size()), bottomOffset + int(bottomText.size()));
  TRozevirAecord record;
  record.text = topText;
  record.dG = duplex.dG;
  record.grid.assign(std::size_t(width), TGridColumn{});
  for (int k = 0; k < int(topText.size()); ++k)
    record.grid[std::size_t(topOffset + k)][0] = topText[std::size_t(k)];
  for (int k = 0; k < int(bottomText.size()); ++k)
    record.grid[std::size_t(bottomOffset + k)][2] = bottomText[std::size_t(k)];
  for (int c = 3; c < width; ++c) {
    TGridColumn& column = record.grid[std::size_t(c)];
    if (!IsComplementary(column[0], column[2])) continue;
    const int i = c - topOffset - 3;
    column[1] = i >= duplex.first && i <= duplex.last ? '|' : ':';
  }
  return record;
}

std::string DrawBestDuplex(std::string_view a, std::string_view b, const TDuplexEnergies& energies,
                           bool extensible, char decimalSeparator) {
  const TDuplexPair best = BestDuplexes(PackDuplexStrand(a), PackDuplexStrand(b), energies);
  const TDuplex& duplex = extensible ? best.extensible : best.any;
  return FormatDimerReport({DuplexRecord(best.swapped ? b : a, best.swapped ? a : b, duplex)},
                           decimalSeparator);
}

}  // namespace vardelo
