#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace vardelo::testing {

// `length` random bases, the same for the same seed on every run.
inline std::string RandomBases(std::size_t length, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string bases;
  bases.reserve(length);
  for (std::size_t i = 0; i < length; ++i) bases += "ACGT"[random() % 4];
  return bases;
}

}  // namespace vardelo::testing
