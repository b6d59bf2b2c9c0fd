#include "tile/windowsearch.h"

#include <cstdio>

#include "search/primerpairlist.h"
#include "search/primerwizard.h"
#include "search/searchadvisor.h"

namespace vardelo {

namespace {

TSearchInput WindowInput(std::string_view reference, const TTileWindow& window, const TSearchInput& prototype,
                         const TSearchSnapshot& params, const TTileSettings& settings) {
  TSearchInput input = prototype;
  input.Params = params;
  TSearchSnapshot& p = input.Params;
  const auto length = static_cast<std::int32_t>(window.TemplateEnd - window.ZoneStart);
  p.RBBothPrimersChecked = false;
  p.PCRStart = 1;
  p.PCRStop = length;
  p.PCRUpperStart = 1;
  p.PCRUpperStop = static_cast<std::int32_t>(window.ZoneEnd - window.ZoneStart);
  p.PCRLowerStart = 1;
  p.PCRLowerStop = length;
  p.CBMinPCRLengthChecked = true;
  p.PCRLowestLength = settings.AmpliconMin;
  p.CBMaxPCRLengthChecked = true;
  p.PCRHighestLength = settings.AmpliconMax;
  std::string complement;
  const std::string_view bases = reference.substr(std::size_t(window.ZoneStart), std::size_t(length));
  input.Sequence.assign(bases);
  input.Complement.clear();
  for (const char c : bases) {
    input.Complement.push_back(c == 'A' ? 'T' : c == 'T' ? 'A' : c == 'C' ? 'G' : c == 'G' ? 'C' : 'N');
  }
  input.Threads = 1;
  return input;
}

// The accepted pairs of one search, moved onto the reference.
void Search(const TSearchInput& input, std::int64_t offset,
            const std::function<bool(const TPrimerPair&)>& accept, TWindowPairs& out, bool keepCounters) {
  TPrimerPairList pairs;
  TPrimerWizard wizard(TSearchInput(input), pairs, nullptr);
  wizard.Execute();
  if (keepCounters) {
    for (int phase = 0; phase < 3; ++phase) out.Counters[phase] = wizard.Counters(TSearchPhase(phase));
  }
  for (std::int64_t i = 0; i < pairs.Count(); ++i) {
    const TPrimerPair* pair = pairs.Pair(i);
    if (pair == nullptr || pair->upper.position < 1 || pair->lower.position < 1) continue;
    TPrimerPair moved = *pair;
    moved.upper.position += static_cast<std::int32_t>(offset);
    moved.lower.position += static_cast<std::int32_t>(offset);
    if (accept(moved)) out.Pairs.push_back(std::move(moved));
  }
}

std::string ChangeText(const TRelaxation& change) {
  char text[160];
  std::snprintf(text, sizeof text, "%.*s %g -> %g", int(change.Key.size()), change.Key.data(), change.From,
                change.To);
  return text;
}

}  // namespace

TWindowPairs SearchWindow(std::string_view reference, const TTileWindow& window,
                          const TSearchInput& prototype, const TSearchSnapshot& params,
                          const TTileSettings& settings,
                          const std::function<bool(const TPrimerPair&)>& accept,
                          const std::atomic<bool>* stop) {
  TWindowPairs out;
  TSearchInput input = WindowInput(reference, window, prototype, params, settings);
  const TSearchSnapshot base = input.Params;
  Search(input, window.ZoneStart, accept, out, true);
  for (int step = 0; out.Pairs.empty() && step < settings.MaxRelaxSteps; ++step) {
    if (stop != nullptr && stop->load()) {
      out.Stopped = true;
      break;
    }
    TSearchAdvisor advisor(input, 1);
    if (!advisor.Run()) break;
    if (step == 0) {
      for (const TRelaxAdvice& advice : advisor.Advice()) {
        out.Advice.push_back(
            {std::string(advice.Change.Key), advice.Change.From, advice.Change.To, advice.Pairs});
      }
    }
    const TRelaxAdvice* next = nullptr;
    for (const TRelaxAdvice& advice : advisor.Advice()) {
      const bool gains = advice.Pairs > 0 || advice.Upper > 0 || advice.Lower > 0;
      if (gains && WithinRelaxBounds(advice.Change.Key, advice.Change.To, base, settings.Bounds)) {
        next = &advice;
        break;
      }
    }
    if (next == nullptr) break;
    input.Params = Relaxed(input.Params, next->Change);
    out.Relaxed.push_back(ChangeText(next->Change));
    Search(input, window.ZoneStart, accept, out, false);
  }
  out.Params = input.Params;
  return out;
}

}  // namespace vardelo
