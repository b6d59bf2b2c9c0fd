#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/analysismethods.h"
#include "insilico/bindingrules.h"

namespace vardelo {

// Where one primer binds one record.
struct TBindingSite {
  std::uint32_t Primer = 0;
  bool Minus = false;       // the primer's reverse complement reads on the record: it extends leftwards
  std::uint64_t Start = 0;  // 0-based leftmost base of the site on the record
  int Length = 0;
  int Mismatches = 0;
  int TailMismatches = 0;  // in the primer's last TBindingRules::LikelyTailLength bases
  float Tm = 0;            // °C
  float DeltaG = 0;        // kcal/mol at 37 °C
  std::string Bases;       // the record's bases under the site, left to right, as the genome has them

  // The primer's 3' end on the record, 0-based.
  std::uint64_t ThreePrime() const { return Minus ? Start : Start + Length - 1; }
};

// The bases of the record where a primer may bind: `window` under the primer (as many bases as it
// has, read left to right on the record), and the record's bases just left and right of it (0 at
// the record's ends).
struct TSiteWindow {
  std::string_view Window;
  char Left = 0;
  char Right = 0;
};

// The site of `primer53` (upper-case A, C, G, T) on `bases`, the primer read rightwards (`minus`
// false: its text is the record's) or leftwards; nothing when the rules turn it down (3'-terminal
// base, seed, mismatches, Tm under `conditions`). Letters other than A, C, G, T never pair.
std::optional<TBindingSite> VerifySite(std::string_view primer53, const TSiteWindow& bases, bool minus,
                                       const TBindingRules& rules, const TTmConditions& conditions);

}  // namespace vardelo
