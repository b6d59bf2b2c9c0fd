#include "insilico/bindingsite.h"

#include <string>

#include "core/duplexenergy.h"
#include "core/nucleotides.h"

namespace vardelo {

std::optional<TBindingSite> VerifySite(std::string_view primer53, const TSiteWindow& bases, bool minus,
                                       const TBindingRules& rules, const TTmConditions& conditions) {
  const int length = static_cast<int>(primer53.size());
  if (static_cast<int>(bases.Window.size()) != length || length < rules.SeedLength) return std::nullopt;
  // The base of the target strand facing primer base i; most seed hits fail on the mismatches, so
  // they are counted before anything else is built.
  const auto facing = [&](int i) {
    return minus ? bases.Window[length - 1 - i] : ComplementBase(bases.Window[i]);
  };
  TBindingSite site;
  int seedMismatches = 0;
  for (int i = length - 1; i >= 0; --i) {
    const char target = facing(i);
    if (target != 'N' && ComplementBase(primer53[i]) == target) continue;
    const int fromEnd = length - i;  // 1 for the 3'-terminal base
    if (fromEnd == 1 && rules.TerminalMustPair) return std::nullopt;
    if (++site.Mismatches > rules.MaxMismatches) return std::nullopt;
    if (fromEnd <= rules.SeedLength && ++seedMismatches > rules.SeedMismatches) return std::nullopt;
    if (fromEnd <= rules.LikelyTailLength) ++site.TailMismatches;
  }
  // The target strand 3'->5' under the primer, with the record's base beyond each end where it has one.
  const char before = minus ? bases.Right : bases.Left;
  const char after = minus ? bases.Left : bases.Right;
  std::string target35;
  target35.reserve(length + 2);
  if (before != 0) target35 += minus ? before : ComplementBase(before);
  for (int i = 0; i < length; ++i) target35 += facing(i);
  if (after != 0) target35 += minus ? after : ComplementBase(after);

  const TDuplexEnergy energy = DuplexEnergy(primer53, target35, before != 0 ? -1 : 0, conditions);
  site.Tm = DuplexTm(energy, conditions);
  if (site.Tm < rules.MinSiteTm) return std::nullopt;
  site.DeltaG = DuplexDeltaG(energy, conditions);
  site.Minus = minus;
  site.Length = length;
  site.Bases = bases.Window;
  return site;
}

}  // namespace vardelo
