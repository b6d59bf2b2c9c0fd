/*
 * Counts, for each primer pair, the products its own two primers amplify from a genome file, and
 * says beforehand whether a search's specificity option can run at all. Pairs share one primer
 * table, each distinct sequence entered once, and become tubes, one per pair whose two primers
 * pass the primer check; CheckTubes reads the genome once for all tubes. The results go back to
 * the pairs through the tube-to-pair index, and progress reaches the caller through an observer
 * that turns counts into whole percentages.
 */
#include "search/specificitycheck.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <unordered_map>

#include "insilico/tubecheck.h"
#include "search/readparameters.h"

namespace vardelo {

namespace {

class TPercentProgress final : public TInSilicoObserver {
 public:
  // Holds the caller's function by reference: the observer must not outlive it, as in
  // CountPairProducts, where both live for the call.
  explicit TPercentProgress(const std::function<void(int)>& progress) : m_progress(progress) {}
  void Progressed(std::uint64_t done, std::uint64_t total) override {
    if (!m_progress || total == 0) return;
    // Integer division: 3 of 7 done gives 300 / 7 = 42 percent; capped at 100.
    const int percent = static_cast<int>(std::min<std::uint64_t>(100, done * 100 / total));
    // Only a change of percentage is passed on, so a long file calls `progress` at most 101 times;
    // m_shown starts at -1 so that 0 is shown.
    if (percent == m_shown) return;
    m_shown = percent;
    m_progress(percent);
  }

 private:
  const std::function<void(int)>& m_progress;
  int m_shown = -1;
};

}  // namespace

namespace {

// The checks run in this order, and the first problem found is the one reported.
std::optional<std::string> Problem(const std::string& genome, const TBindingRules& rules) {
  if (genome.empty()) return std::string("Check specificity against: no genome file chosen");
  if (auto problem = CheckBindingRules(rules)) return "Check specificity against: " + *problem;
  return GenomeFileProblem(genome);
}

}  // namespace

std::optional<std::string> SpecificityProblem(const TSearchInput& input) {
  if (!input.Params.CBSpecificityChecked) return std::nullopt;
  return Problem(input.SpecificityGenome, input.SpecificityRules);
}

std::optional<std::string> SpecificityProblem(const TSpecificitySettings& settings) {
  if (!settings.Checked) return std::nullopt;
  return Problem(settings.Genome, SpecificityRules(settings));
}

TSpecificityOutcome CountPairProducts(std::vector<std::unique_ptr<TPrimerPair>>& pairs,
                                      const std::string& genome, const TBindingRules& rules,
                                      const TTmConditions& conditions,
                                      const std::function<void(int)>& progress,
                                      const std::atomic<bool>* stop) {
  std::vector<TInSilicoPrimer> primers;
  std::unordered_map<std::string, std::uint32_t> primerIndex;
  // A primer is named P1, P2 and so on by its place in the table; a rejected sequence takes no
  // number and no map entry, so it is checked again each time it recurs.
  const auto indexOf = [&](const std::string& sequence) -> std::optional<std::uint32_t> {
    if (const auto found = primerIndex.find(sequence); found != primerIndex.end()) return found->second;
    TInSilicoPrimer primer{"P" + std::to_string(primers.size() + 1), sequence};
    if (PrimerProblem(primer, rules.SeedLength)) return std::nullopt;
    const auto index = static_cast<std::uint32_t>(primers.size());
    primers.push_back(std::move(primer));
    primerIndex.emplace(sequence, index);
    return index;
  };

  TSpecificityOutcome outcome;
  outcome.Specific.assign(pairs.size(), true);
  std::vector<TTube> tubes;
  std::vector<std::size_t> pairOfTube;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    TPrimerPair& pair = *pairs[i];
    // -1 stays on every pair that gets no tube; those count as unchecked and stay specific.
    pair.products = -1;
    // The upper half is held 5'->3', the lower one as the complement under it.
    const auto upper = indexOf(pair.upper.sequence);
    const auto lower = indexOf(pair.lower.reversed);
    if (!upper || !lower) {
      ++outcome.Unchecked;
      continue;
    }
    // `tubes` and `pairOfTube` grow together: tube t belongs to pair pairOfTube[t].
    tubes.push_back({*upper, *lower, pair.productLength});
    pairOfTube.push_back(i);
  }
  TPercentProgress observer(progress);
  const TTubeCheck check = CheckTubes(genome, primers, tubes, rules, conditions, &observer, stop);
  outcome.Stopped = check.Pass.Stopped;
  for (std::size_t t = 0; t < tubes.size(); ++t) {
    TPrimerPair& pair = *pairs[pairOfTube[t]];
    // Counts past INT32_MAX are stored as INT32_MAX.
    pair.products = static_cast<std::int32_t>(std::min<std::int64_t>(check.Tubes[t].Products, INT32_MAX));
    outcome.Specific[pairOfTube[t]] = check.Tubes[t].Specific();
    outcome.Capped += check.Tubes[t].Capped ? 1 : 0;
  }
  return outcome;
}

}  // namespace vardelo
