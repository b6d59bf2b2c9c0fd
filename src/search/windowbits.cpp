/*
 * Marks, one bit per window start, which k-base windows of a sequence meet a uniqueness test.
 * ScanWindowCodes walks the sequence once and hands blocks of forward and reverse-complement
 * window codes to a visitor. WindowsWithOtherSites and ScreenWindows each pass a visitor that
 * looks the codes up in a k-mer table or presence count and sets bits. A stop request during the
 * scan makes either result empty. AnyIn answers range queries on the bits a word at a time.
 */
#include "search/windowbits.h"

#include <algorithm>

#include "search/basecodes.h"
#include "search/kmertable.h"

namespace vardelo {

namespace {

// Calls visit(first, codes, opposites, count) for blocks of windows of k bases of A, C, G, T (either
// case) starting at first: each window's code and its reverse complement's, two bits a base, and
// first + count past the block's last; windows over any other letter are marked by code ~0. The
// lookups of one block do not wait for each other. Returns false once `stopped` answers true.
template <typename Visit>
bool ScanWindowCodes(std::string_view sequence, int k, const TStopCheck& stopped, Visit&& visit) {
  constexpr std::size_t kBlock = 512;
  constexpr std::uint32_t kNone = ~std::uint32_t{0};
  // Low 2k bits, e.g. k = 3 gives (1 << 6) - 1 = 0x3F; the 64-bit shift lets k = 16 fill all 32
  // bits.
  const std::uint32_t mask = static_cast<std::uint32_t>((std::uint64_t{1} << (2 * k)) - 1);
  // The reverse complement begins with the complement of the window's last base, so each new base
  // enters the opposite code at its top two-bit slot.
  const unsigned highShift = 2 * unsigned(k - 1);
  std::uint32_t codes[kBlock];
  std::uint32_t opposites[kBlock];
  std::uint32_t code = 0;
  std::uint32_t opposite = 0;
  // Bases read since the last letter that is not a base; a window is whole once this reaches k.
  int valid = 0;
  std::size_t blockFirst = 0;
  std::size_t filled = 0;
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    if (i % TKmerTable::kStopInterval == TKmerTable::kStopInterval - 1 && stopped && stopped()) return false;
    const std::uint8_t base = kFoldedBaseCodes[static_cast<unsigned char>(sequence[i])];
    if (base > 3) {
      valid = 0;
    } else {
      // Shifts the window left one base and appends the new one; the mask drops the base that left
      // at the top.
      code = ((code << 2) | base) & mask;
      // The opposite code moves right one base, dropping the leaving base's complement, and takes
      // the new base's complement, as 3 - base, at the top.
      opposite = (opposite >> 2) | (std::uint32_t(3 - base) << highShift);
      ++valid;
    }
    // The first k - 1 letters end no window, so the window ending at i starts at i - k + 1;
    // blockFirst tracks that start for slot 0.
    if (i + 1 < std::size_t(k)) continue;
    const bool whole = valid >= k;
    codes[filled] = whole ? code : kNone;
    // Stored even for broken windows; visitors skip those by the code slot alone.
    opposites[filled] = opposite;
    if (++filled == kBlock) {
      visit(blockFirst, codes, opposites, filled);
      blockFirst += filled;
      filled = 0;
    }
  }
  // The last, partly filled block.
  if (filled > 0) visit(blockFirst, codes, opposites, filled);
  return true;
}

}  // namespace

// Masks off bits below first in the first word, checks whole words in between, then keeps only
// bits up to last in the last word. Example: first = 70, last = 130 reads word 1 from bit 6 and
// word 2 through bit 2. Needs first <= last and both within the size.
bool TWindowBits::AnyIn(std::size_t first, std::size_t last) const {
  std::size_t word = first / 64;
  const std::size_t lastWord = last / 64;
  std::uint64_t bits = m_words[word] & (~std::uint64_t{0} << (first % 64));
  for (; word < lastWord; bits = m_words[++word]) {
    if (bits) return true;
  }
  return (bits & (~std::uint64_t{0} >> (63 - last % 64))) != 0;
}

TWindowBits WindowsWithOtherSites(std::string_view sequence, const TKmerTable& table,
                                  const TStopCheck& stopped) {
  TWindowBits bits(sequence.size());
  const bool finished = ScanWindowCodes(
      sequence, table.K(), stopped,
      [&](std::size_t first, const std::uint32_t* codes, const std::uint32_t* opposites, std::size_t count) {
        for (std::size_t w = 0; w < count; ++w) {
          if (codes[w] == ~std::uint32_t{0}) continue;
          const std::int64_t own = table.SiteOfCode(codes[w]);
          const std::int64_t opposite = table.SiteOfCode(opposites[w]);
          // 1-based start of this window, compared with the opposite site. A window is set when
          // either lookup is negative, or when the opposite site is positive and is not this
          // window's own start.
          const auto at = static_cast<std::int64_t>(first + w) + 1;
          if (own < 0 || opposite < 0 || (opposite > 0 && opposite != at)) bits.Set(first + w);
        }
      });
  // A stopped scan yields a default-constructed set, for which Empty() is true.
  return finished ? bits : TWindowBits();
}

void ScreenWindows(std::string_view sequence, const TKmerPresence& presence, TWindowBits& once,
                   TWindowBits& absentOpposite, const TStopCheck& stopped) {
  once = TWindowBits(sequence.size());
  absentOpposite = TWindowBits(sequence.size());
  const bool finished = ScanWindowCodes(
      sequence, presence.K(), stopped,
      [&](std::size_t first, const std::uint32_t* codes, const std::uint32_t* opposites, std::size_t count) {
        for (std::size_t w = 0; w < count; ++w) {
          if (codes[w] == ~std::uint32_t{0}) continue;
          if (presence.CountOfCode(codes[w]) == 1) once.Set(first + w);
          if (presence.CountOfCode(opposites[w]) == 0) absentOpposite.Set(first + w);
        }
      });
  // Both sets are dropped together on a stop, so a caller sees either two full answers or two
  // empty ones.
  if (finished) return;
  once = TWindowBits();
  absentOpposite = TWindowBits();
}

}  // namespace vardelo
