#pragma once

#include <array>
#include <cstdint>

namespace vardelo {

// 0..3 for A, C, G, T in either case, in the order of their bytes; 4 for every other byte. The
// indexes read masked (lower-case) letters as the bases they are.
inline constexpr std::array<std::uint8_t, 256> kFoldedBaseCodes = [] {
  std::array<std::uint8_t, 256> codes{};
  for (auto& code : codes) code = 4;
  codes['A'] = codes['a'] = 0;
  codes['C'] = codes['c'] = 1;
  codes['G'] = codes['g'] = 2;
  codes['T'] = codes['t'] = 3;
  return codes;
}();

}  // namespace vardelo
