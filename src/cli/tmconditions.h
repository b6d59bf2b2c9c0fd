#pragma once

#include <iterator>
#include <string_view>

#include "core/analysismethods.h"

// How the command line takes the Tm methods and their conditions: `analyze`'s options and the
// [Analyse] keys of `search --set`, and the names both print in JSON.
namespace vardelo::cli {

template <typename T>
struct TBounds {
  T Low;
  T High;
};

inline constexpr TBounds<int> kNaConcBounds{1, 1000000};        // mM
inline constexpr TBounds<int> kDNAConcBounds{1, 1000000000};    // nM
inline constexpr TBounds<double> kMgConcBounds{0.0, 1000.0};    // mM
inline constexpr TBounds<double> kDNTPConcBounds{0.0, 1000.0};  // mM

// By TTmMethod and TSaltModel value.
inline constexpr std::string_view kTmMethodNames[] = {"basic", "salt", "nn", "santalucia"};
inline constexpr std::string_view kSaltModelNames[] = {"santalucia", "owczarzy"};

inline std::string_view SaltModelToken(TSaltModel model) { return kSaltModelNames[static_cast<int>(model)]; }

// The model kSaltModelNames names `name`.
inline TSaltModel SaltModelOfToken(std::string_view name) {
  return name == kSaltModelNames[1] ? TSaltModel::Owczarzy2008 : TSaltModel::SantaLucia1998;
}

}  // namespace vardelo::cli
