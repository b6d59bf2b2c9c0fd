#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "insilico/bindingrules.h"
#include "insilico/bindingsite.h"

namespace vardelo {

enum class TProductClass : std::uint8_t { Likely, Possible };

// What a tube of these primers amplifies from one record: between a site read rightwards (`Forward`)
// and one read leftwards (`Reverse`) downstream of it.
struct TProduct {
  std::uint32_t Record = 0;  // index into TInSilicoResult::RecordNames
  TBindingSite Forward;
  TBindingSite Reverse;
  TProductClass Class = TProductClass::Possible;

  std::uint64_t Start() const { return Forward.Start; }                 // 0-based, first base
  std::uint64_t End() const { return Reverse.Start + Reverse.Length; }  // 0-based, past the last base
  std::uint64_t Length() const { return End() - Start(); }
};

// "likely" or "possible".
const char* ProductClassName(TProductClass productClass);

// The products among the sites of one record: a forward and a reverse site facing each other, each
// primer's 3' end inside the product, at most TBindingRules::MaxProduct bases end to end; in the
// order of their start, then end. `sites` is sorted in place.
std::vector<TProduct> FindProducts(std::vector<TBindingSite>& sites, std::uint32_t record,
                                   const TBindingRules& rules);

}  // namespace vardelo
