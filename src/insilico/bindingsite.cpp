#include "insilico/bindingsite.h"

#include <string>

#include "core/duplexenergy.h"

namespace vardelo {

namespace {

char Complement(char base) {
  switch (base) {
    case 'A':
      return 'T';
    case 'C':
      return 'G';
    case 'G':
      return 'C';
    case 'T':
      return 'A';
    default:
      return 'N';
  }
}

}  // namespace

std::optional<TBindingSite> VerifySite(std::string_view primer53, const TSiteWindow& bases, bool minus,
                                       const TBindingRules& rules, const TTmConditions& conditions) {
  const int length = static_cast<int>(primer53.size());
  if (static_cast<int>(bases.Window.size()) != length || length < rules.SeedLength) return std::nullopt;
  // The target strand 3'->5' under the primer, with the record's base beyond each end where it has one.
  const char before = minus ? bases.Right : bases.Left;
  const char after = minus ? bases.Left : bases.Right;
  std::string target35;
  target35.reserve(length + 2);
  if (before != 0) target35 += minus ? before : Complement(before);
  TBindingSite site;
  int seedMismatches = 0;
  for (int i = 0; i < length; ++i) {
    const char genome = minus ? bases.Window[length - 1 - i] : bases.Window[i];
    const char facing = minus ? genome : Complement(genome);
    target35 += facing;
    if (facing != 'N' && Complement(primer53[i]) == facing) continue;
    const int fromEnd = length - i;  // 1 for the 3'-terminal base
    if (fromEnd == 1 && rules.TerminalMustPair) return std::nullopt;
    if (++site.Mismatches > rules.MaxMismatches) return std::nullopt;
    if (fromEnd <= rules.SeedLength && ++seedMismatches > rules.SeedMismatches) return std::nullopt;
    if (fromEnd <= rules.LikelyTailLength) ++site.TailMismatches;
  }
  if (after != 0) target35 += minus ? after : Complement(after);

  const TDuplexEnergy energy = DuplexEnergy(primer53, target35, before != 0 ? -1 : 0, conditions);
  site.Tm = DuplexTm(energy, conditions);
  if (site.Tm < rules.MinSiteTm) return std::nullopt;
  site.DeltaG = DuplexDeltaG(energy, conditions);
  site.Minus = minus;
  site.Length = length;
  return site;
}

}  // namespace vardelo
