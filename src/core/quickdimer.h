#pragma once

#include <cstdint>
#include <string_view>

namespace vardelo {

// Up to 64 bases as bit planes: bit j of `high` and `low` are the two bits of base j's code (A 0, C 1,
// G 2, T 3); `valid` marks the bases that have a code.
struct TDimerPlanes {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  std::uint64_t valid = 0;
};

// A primer of at most 64 bases packed once for all the quick dimer scans of it.
struct TDimerStrand {
  int length = 0;
  TDimerPlanes planes;
  std::uint8_t codes[64] = {};
};

// `primer` must have 64 bases at most.
TDimerStrand PackDimerStrand(std::string_view primer);

// QuickDimerDeltaG(last `tail` bases of p, Reverse(p), limit), bit for bit, for the packed p: the
// self-dimer filters of the primer search, without packing either strand again.
float QuickSelfDimerDeltaG(const TDimerStrand& p, int tail, float limit);

// !(QuickSelfDimerDeltaG(p, tail, limit) >= limit), exactly, what the filters ask; cheaper, since runs
// too short to reach below `limit` are not summed.
bool QuickSelfDimerBelow(const TDimerStrand& p, int tail, float limit);

}  // namespace vardelo
