/*
 * Builds a tiling scheme over one reference, one window after another. Each turn of Walk's loop
 * places a zone for the next upper primer, gets pairs from SearchWindow, picks one with ChoosePair
 * against the primers its pool holds so far, and appends the amplicon. Pools take turns, and
 * TPoolDimers gathers each pool's primers so that later choices weigh dimers against them. A
 * window without pairs opens a gap and makes the walk start again further on; the gap closes at
 * the next amplicon's insert or at the reference's end.
 */
#include "tile/tilewalker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "batch/pairrank.h"
#include "tile/pairchoice.h"
#include "tile/pooldimers.h"
#include "tile/variantgenomes.h"
#include "tile/windowsearch.h"

namespace vardelo {

namespace {

// The 0-based first base of the upper primer, taking position as 1-based.
std::int64_t UpperStart(const TPrimerPair& p) { return p.upper.position - 1; }
// The 0-based end, one past the lower primer's last base, widened to 64 bits before the sum.
std::int64_t LowerEnd(const TPrimerPair& p) { return std::int64_t{p.lower.position} - 1 + p.lower.length; }

}  // namespace

TTileScheme TTileWalker::Walk(const std::atomic<bool>* stop, const TProgress& progress) {
  const TTileSettings& s = m_input.Settings;
  const std::string& reference = m_input.Reference;
  const auto length = static_cast<std::int64_t>(reference.size());
  // A setting below 1 still gives one pool, so the modulo and the index into WorstCells stay
  // valid.
  const int pools = std::max(1, s.Pools);
  TTileScheme scheme;
  scheme.Chrom = m_input.Chrom;
  scheme.FirstNumber = m_input.FirstNumber;
  scheme.Length = length;
  scheme.Pools = pools;
  scheme.WorstCells.assign(std::size_t(pools), {});
  if (m_input.Variants != nullptr) scheme.Genomes = m_input.Variants->Names();
  const std::int32_t longest = m_input.Params.PrimerHighestLength;
  const std::int32_t shortest = m_input.Params.PrimerLowestLength;
  const std::int32_t zoneWidth = UpperZoneWidth(s, longest);
  // Primers already in the tubes go in first, so the walk's own choices are weighed against them;
  // those naming a pool outside 1..pools are skipped.
  TPoolDimers poolDimers(pools, m_input.Energies);
  for (const TPooledPrimer& primer : m_input.Pooled) {
    if (primer.Pool >= 1 && primer.Pool <= pools) poolDimers.Add(primer.Pool, primer.Sequence, primer.Name);
  }
  std::map<std::string, bool> clean;  // by primer sequence: not avoided, no seed mismatch in a variant
  // Kept per sequence, because the same primer recurs across windows and each variant screen runs
  // over every genome.
  const auto isClean = [&](const std::string& primer) {
    const auto [at, added] = clean.try_emplace(primer, true);
    if (added) {
      at->second = m_input.Avoid.count(primer) == 0 &&
                   (m_input.Variants == nullptr || m_input.Variants->SeedClean(primer));
    }
    return at->second;
  };

  // An open gap waits here until an amplicon or the reference's end gives its end. Restart holds
  // at the start and after a gap, when the window is not chained to an amplicon.
  std::optional<TTileGap> gap;
  bool restart = true;
  std::int64_t restartAt = 0;
  std::vector<TTileAmplicon>& amplicons = scheme.Amplicons;
  while (true) {
    if (stop != nullptr && stop->load()) {
      scheme.Stopped = true;
      break;
    }
    // Amplicon i goes to pool i % pools + 1, so the one `pools` back shares the next amplicon's
    // pool, and its end is a floor the upper primer must clear. One pool gives no floor.
    const std::int64_t samePoolEnd =
        pools > 1 && amplicons.size() >= std::size_t(pools) ? amplicons[amplicons.size() - pools].End : 0;
    TTileWindow window;
    if (restart) {
      window.ZoneStart = std::max(restartAt, samePoolEnd);
      window.ZoneEnd = window.ZoneStart + zoneWidth;
    } else {
      const TTileAmplicon& previous = amplicons.back();
      // Example: an insert ending at 400 with Overlap 50 puts the zone's end at 350; the zone
      // never starts at or before the previous amplicon's start.
      window.ZoneEnd = previous.InsertEnd - s.Overlap;
      window.ZoneStart = std::max({window.ZoneEnd - zoneWidth, previous.Start + 1, samePoolEnd});
    }
    // Clamped to the reference, but never below the zone's start, so the width cannot go negative.
    window.ZoneEnd = std::max(std::min(window.ZoneEnd, length), std::min(window.ZoneStart, length));
    window.TemplateEnd = std::min(length, window.ZoneEnd + s.AmpliconMax);
    // A window chained to the amplicon before can be squeezed out by the end of its pool's last
    // amplicon or by the reference's end: a gap, unless the edge rule below says otherwise.
    const bool roomless = window.TemplateEnd - window.ZoneStart < s.AmpliconMin;
    // With no amplicon to chain to and no room for the shortest amplicon, nothing more can be
    // placed.
    if (roomless && restart) break;
    const bool first = restart;
    const bool last = window.TemplateEnd == length;
    // The new lower primer must end past the previous amplicon's end, so each amplicon reaches
    // further.
    const std::int64_t mustPass = amplicons.empty() ? 0 : amplicons.back().End;

    const auto accept = [&](const TPrimerPair& p) {
      return UpperStart(p) >= window.ZoneStart && UpperStart(p) + p.upper.length <= window.ZoneEnd &&
             LowerEnd(p) > mustPass && LowerEnd(p) <= length;
    };
    const auto search = [&](std::int32_t relaxSteps) {
      TWindowPairs pairs;
      if (roomless || window.ZoneEnd - window.ZoneStart < shortest) return pairs;
      TTileSettings settings = s;
      settings.MaxRelaxSteps = relaxSteps;
      return SearchWindow(reference, window, m_input.Prototype, m_input.Params, settings, accept, stop);
    };
    // The zone first at the end of the amplicon before, for long steps; then over its whole insert,
    // before any filter is relaxed.
    const std::int64_t widest =
        restart ? window.ZoneStart : std::max(amplicons.back().InsertStart, samePoolEnd);
    const auto anyClean = [&](const TWindowPairs& pairs) {
      return std::any_of(pairs.Pairs.begin(), pairs.Pairs.end(), [&](const TPrimerPair& p) {
        return isClean(p.upper.sequence) && isClean(p.lower.reversed);
      });
    };
    // When a wider zone exists, the narrow search runs without relaxing, so widening is tried
    // before any filter is loosened.
    TWindowPairs found = search(widest < window.ZoneStart ? 0 : s.MaxRelaxSteps);
    const std::int64_t narrowStart = window.ZoneStart;
    if (widest < window.ZoneStart && !found.Stopped && !anyClean(found)) {
      // The wider zone holds the narrow one's pairs too.
      window.ZoneStart = widest;
      // Relaxation is spent here only when the narrow zone gave nothing. If the wide zone finds
      // nothing while the narrow one had pairs, the narrow result stands.
      TWindowPairs wide = search(found.Pairs.empty() ? s.MaxRelaxSteps : 0);
      if (wide.Pairs.empty() && !found.Pairs.empty()) {
        window.ZoneStart = narrowStart;
      } else {
        found = std::move(wide);
      }
    }
    if (progress) progress(std::min(window.ZoneEnd, length), length);
    if (found.Stopped) {
      scheme.Stopped = true;
      break;
    }
    if (found.Pairs.empty()) {
      // A last window that cannot pass the amplicon before by a primer's length leaves an end no
      // primer can reach: that is the reference's edge, not a gap.
      if (last && !amplicons.empty() && !gap && length - mustPass < 2 * std::int64_t{longest}) break;
      // Likewise the start before the first amplicon.
      if (!gap && !amplicons.empty()) {
        // The gap starts at the previous insert's end. Only the first failed window of a run gives
        // its zone, advice and counters.
        gap = TTileGap{amplicons.back().InsertEnd, 0, window.ZoneStart, window.ZoneEnd, {}, found.Advice};
        std::copy(std::begin(found.Counters), std::end(found.Counters), std::begin(gap->Counters));
      }
      restart = true;
      // The next zone starts longest-1 bases before the failed zone's end, so an upper primer
      // across that end is still tried, and it always moves forward. Example: zone 1000..1100 with
      // longest 30 restarts at 1071.
      restartAt = std::max(restartAt + 1, window.ZoneEnd > window.ZoneStart
                                              ? std::max(window.ZoneEnd - longest + 1, window.ZoneStart + 1)
                                              : window.ZoneStart);
      if (window.ZoneEnd >= length) break;
      continue;
    }

    // The next amplicon's upper primer must start after the end of the last amplicon of its pool and
    // end `Overlap` bases before this one's insert does: a pair that leaves it no room makes a gap.
    const std::size_t nextSamePool = amplicons.size() + 1;
    TChoiceRules rules;
    rules.First = first;
    rules.Last = last;
    rules.Length = length;
    // The same floor one amplicon ahead, for the amplicon after this one.
    rules.NextFloor =
        pools > 1 && nextSamePool >= std::size_t(pools) ? amplicons[nextSamePool - pools].End : 0;
    rules.Overlap = s.Overlap;
    rules.Longest = longest;
    // Round robin: with two pools, amplicons 0, 1 and 2 go to pools 1, 2 and 1.
    rules.Pool = int(amplicons.size() % std::size_t(pools)) + 1;
    rules.VetoDG = s.PoolVetoDG;
    rules.WidenDG = PoorFitDG(poolDimers.Size(rules.Pool), rules.VetoDG);
    rules.Clean = isClean;
    TChosenPair chosen = *ChoosePair(found, rules, poolDimers);
    // This runs only when the narrow zone was used, a wider one exists and nothing was relaxed.
    // The wider result replaces the first only when BetterChoice prefers its pair.
    if (chosen.PoolDG <= rules.WidenDG && window.ZoneStart == narrowStart && widest < narrowStart &&
        found.Relaxed.empty()) {
      // A poor fit with the pool: the whole insert before may hold a pair that fits better.
      window.ZoneStart = widest;
      TWindowPairs wide = search(0);
      if (wide.Stopped) {
        scheme.Stopped = true;
        break;
      }
      const std::optional<TChosenPair> other = ChoosePair(wide, rules, poolDimers);
      if (other && BetterChoice(*other, chosen, rules)) {
        chosen = *other;
        found = std::move(wide);
      }
    }
    const int pool = rules.Pool;

    const TPrimerPair& pair = chosen.Pair;
    TTileAmplicon amplicon;
    amplicon.Pair = {pair, chosen.WorstSelfDG, chosen.Penalty};
    amplicon.Pool = pool;
    // Start..End spans the primers and InsertStart..InsertEnd the bases between them; InsertEnd is
    // the lower primer's 0-based start.
    amplicon.Start = UpperStart(pair);
    amplicon.InsertStart = amplicon.Start + pair.upper.length;
    amplicon.InsertEnd = pair.lower.position - 1;
    amplicon.End = LowerEnd(pair);
    amplicon.PoolDG = chosen.PoolDG;
    amplicon.Relaxed = found.Relaxed;
    amplicon.UpperSequence = pair.upper.sequence;
    amplicon.LowerSequence = pair.lower.reversed;
    if (m_input.Variants != nullptr) {
      amplicon.UpperVariants = m_input.Variants->Mismatches(amplicon.UpperSequence);
      amplicon.LowerVariants = m_input.Variants->Mismatches(amplicon.LowerSequence);
    }
    const std::string name = AmpliconName(scheme, m_input.NamePrefix, amplicons.size());
    TPoolCell& worst = scheme.WorstCells[std::size_t(pool - 1)];
    for (const auto& [sequence, side] :
         {std::pair{amplicon.UpperSequence, "_LEFT"}, std::pair{amplicon.LowerSequence, "_RIGHT"}}) {
      int partner = -1;
      // Checked before the pair joins the pool, so each primer is compared only with those already
      // there; the cell keeps the most negative ΔG.
      const float dG = poolDimers.WorstWith(pool, sequence, &partner);
      if (partner >= 0 && dG < worst.DeltaG) worst = {dG, name + side, poolDimers.Name(pool, partner)};
    }
    poolDimers.Add(pool, amplicon.UpperSequence, name + "_LEFT");
    poolDimers.Add(pool, amplicon.LowerSequence, name + "_RIGHT");
    if (gap) {
      gap->End = amplicon.InsertStart;
      scheme.Gaps.push_back(std::move(*gap));
      gap.reset();
    }
    amplicons.push_back(std::move(amplicon));
    restart = false;
    if (last) break;
  }
  // A gap still open at the end of the walk runs to the reference's end.
  if (gap) {
    gap->End = length;
    scheme.Gaps.push_back(std::move(*gap));
  }
  return scheme;
}

// Example: prefix X with FirstNumber 1 and index 0 gives X_1; the walk adds _LEFT and _RIGHT for
// the primers.
std::string AmpliconName(const TTileScheme& scheme, const std::string& prefix, std::size_t index) {
  return prefix + "_" + std::to_string(scheme.FirstNumber + index);
}

// The length of the union of the inserts, taken in the walk's order of rising start; each insert
// adds only its part past the furthest end so far. Example: [10,100) then [80,200) gives 90 + 100
// = 190.
std::int64_t CoveredBases(const TTileScheme& scheme) {
  std::int64_t covered = 0;
  std::int64_t reached = 0;
  for (const TTileAmplicon& amplicon : scheme.Amplicons) {
    const std::int64_t from = std::max(reached, amplicon.InsertStart);
    if (amplicon.InsertEnd > from) covered += amplicon.InsertEnd - from;
    reached = std::max(reached, amplicon.InsertEnd);
  }
  return covered;
}

}  // namespace vardelo
