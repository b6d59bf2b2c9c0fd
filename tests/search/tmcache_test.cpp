#include "search/tmcache.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "core/nucleotides.h"
#include "core/thermodynamics.h"

namespace vardelo {
namespace {

// Every Tm must be TmNN's to the bit, in the search's order of requests (start ascending, length
// ascending) and out of it: catches a pair summed in another order, a chain reused for the wrong 5'
// end, a stale ring slot, pairs across masked letters, and constants evaluated differently.
TEST(TmCache, BitIdenticalToTmNN) {
  std::mt19937 random(20240613);
  const int concentrations[][2] = {{50, 50}, {1, 1}, {1000, 250}, {120, 3}};
  for (int round = 0; round < 16; ++round) {
    std::string strand(std::size_t(60 + round * 11), 'A');
    for (char& c : strand) c = "ACGTACGTACGTACGN"[random() % 16];
    const int longest = 3 + round % 9;
    const auto [na, dna] = concentrations[round % 4];
    for (const bool reversed : {false, true}) {
      TTmCache cache;
      cache.Reset(strand, reversed, longest, na, dna);
      const auto check = [&](std::int64_t start, int length) {
        std::string primer = strand.substr(std::size_t(start), std::size_t(length));
        if (reversed) primer = Reverse(primer);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(cache.Tm(start, length)),
                  std::bit_cast<std::uint32_t>(TmNN(primer, na, dna)))
            << primer << (reversed ? " reversed" : "");
      };
      const auto size = static_cast<std::int64_t>(strand.size());
      for (std::int64_t start = 0; start < size; ++start) {
        for (int length = 1; length <= longest && start + length <= size; ++length) check(start, length);
      }
      for (int probe = 0; probe < 300; ++probe) {
        const int length = 1 + int(random() % std::uint32_t(longest));
        check(std::int64_t(random() % std::uint64_t(size - length + 1)), length);
      }
    }
  }
}

}  // namespace
}  // namespace vardelo
