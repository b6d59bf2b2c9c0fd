#pragma once

#include <cstdint>

namespace vardelo {

// How a primer's melting temperature is computed. Stored as its number (0, 1, 2) in the settings;
// a stored number outside the list is kept as it is and gives no Tm (0).
enum class TTmMethod : std::uint8_t { Basic = 0, SaltAdjusted = 1, NearestNeighbour = 2 };

// Which profile the graph shows. Stored as its number (0, 1); another number shows no profile.
enum class TGraphMethod : std::uint8_t { FreeEnergy = 0, MeltingTemp = 1 };

// The stored number as the method; the number is taken modulo 256 like the byte it always was.
constexpr TTmMethod TmMethodFromNumber(std::int32_t number) {
  return static_cast<TTmMethod>(static_cast<std::uint8_t>(number));
}
constexpr TGraphMethod GraphMethodFromNumber(std::int32_t number) {
  return static_cast<TGraphMethod>(static_cast<std::uint8_t>(number));
}

}  // namespace vardelo
