#pragma once

#include <cstdint>
#include <string_view>

namespace vardelo {

// How a primer's melting temperature is computed. Stored as its number (0 .. 3) in the settings;
// a stored number outside the list is kept as it is and gives no Tm (0).
enum class TTmMethod : std::uint8_t { Basic = 0, SaltAdjusted = 1, NearestNeighbour = 2, SantaLucia = 3 };

// How the SantaLucia method corrects for the salts. Stored as its number (0, 1); another number
// reads as SantaLucia1998.
enum class TSaltModel : std::uint8_t { SantaLucia1998 = 0, Owczarzy2008 = 1 };

// The reaction a primer's Tm is computed for. The first three methods read NaConc and DNAConc only.
struct TTmConditions {
  int NaConc = 50;        // mM of monovalent cations, at least 1
  int DNAConc = 200;      // nM of primer strands, at least 1
  double MgConc = 1.5;    // mM of Mg2+, at least 0
  double DNTPConc = 0.6;  // mM of dNTP, at least 0
  TSaltModel SaltModel = TSaltModel::SantaLucia1998;
};

// Which profile the graph shows. Stored as its number (0, 1); another number shows no profile.
enum class TGraphMethod : std::uint8_t { FreeEnergy = 0, MeltingTemp = 1 };

// How the reports, the search log, the options dialog and the command line name a salt model.
constexpr std::string_view SaltModelName(TSaltModel model) {
  return model == TSaltModel::Owczarzy2008 ? "Owczarzy 2008" : "SantaLucia 1998";
}

// The stored number as the method; the number is taken modulo 256 like the byte it always was.
constexpr TTmMethod TmMethodFromNumber(std::int32_t number) {
  return static_cast<TTmMethod>(static_cast<std::uint8_t>(number));
}
constexpr TSaltModel SaltModelFromNumber(std::int32_t number) {
  return number == 1 ? TSaltModel::Owczarzy2008 : TSaltModel::SantaLucia1998;
}
constexpr TGraphMethod GraphMethodFromNumber(std::int32_t number) {
  return static_cast<TGraphMethod>(static_cast<std::uint8_t>(number));
}

}  // namespace vardelo
