#include "cli/multiplexreport.h"

#include <algorithm>
#include <sstream>

#include "cli/output.h"
#include "core/dimers.h"
#include "panel/duplexscan.h"

namespace vardelo::cli {

namespace {

const char* ModeText(TPoolMode mode) {
  switch (mode) {
    case TPoolMode::Fewest:
      return "the fewest without conflicts";
    case TPoolMode::Fixed:
      return "as asked";
    case TPoolMode::Given:
      return "as the table gives them";
  }
  return "";
}

const char* ModeKey(TPoolMode mode) {
  return mode == TPoolMode::Fewest ? "auto" : mode == TPoolMode::Fixed ? "fixed" : "evaluate";
}

std::string CellName(const TMultiplexOutcome& o, const TCellRef& ref) {
  return o.primers->names[std::size_t(ref.primerA)] + " x " + o.primers->names[std::size_t(ref.primerB)];
}

std::string PairNames(const TMultiplexOutcome& o, const std::vector<int>& pairs) {
  std::string text;
  for (const int pair : pairs) text += (text.empty() ? "" : ", ") + o.set->pairs[std::size_t(pair)].name;
  return text;
}

std::string BandLabel(std::size_t band) {
  if (band == 0) return "<= " + Fixed2(kDeltaGBands[0]);
  if (band == kDeltaGBands.size()) return "> " + Fixed2(kDeltaGBands.back());
  return Fixed2(kDeltaGBands[band - 1]) + ".." + Fixed2(kDeltaGBands[band]);
}

// The cell's duplex drawn as the dimer report draws it, the extensible one where it is a conflict.
std::string Drawing(const TMultiplexOutcome& o, const TCellRef& ref) {
  return ToTerminalLines(DrawBestDuplex(o.primers->sequences[std::size_t(ref.primerA)],
                                        o.primers->sequences[std::size_t(ref.primerB)], *o.energies,
                                        ref.cell.extensible <= o.thresholds.extensible));
}

nlohmann::json CellJson(const TMultiplexOutcome& o, const TCellRef& ref) {
  return {{"primer1", o.primers->names[std::size_t(ref.primerA)]},
          {"primer2", o.primers->names[std::size_t(ref.primerB)]},
          {"extensible_dG", ref.cell.extensible},
          {"any_dG", ref.cell.any}};
}

}  // namespace

std::string MultiplexText(const TMultiplexOutcome& o) {
  std::ostringstream out;
  const TPanelSummary& s = *o.summary;
  out << "Primer set: " << o.path << " (" << o.set->pairs.size() << " pairs, " << o.primers->names.size()
      << " primers)\n";
  out << "Cross-dimers: " << o.matrix->Size() * (o.matrix->Size() + 1) / 2 << " cells at "
      << Fixed2(o.temperature) << " °C, Na+ " << o.conditions.NaConc << " mM, Mg2+ "
      << Fixed2(o.conditions.MgConc) << " mM, dNTP " << Fixed2(o.conditions.DNTPConc) << " mM, primers "
      << o.conditions.DNAConc << " nM\n";
  out << "Conflicts: extensible dG <= " << Fixed2(o.thresholds.extensible)
      << " kcal/mol, any dG <= " << Fixed2(o.thresholds.any) << " kcal/mol\n";
  if (!o.genome.empty()) {
    const auto placed = std::count_if(o.set->pairs.begin(), o.set->pairs.end(),
                                      [](const TSetPair& pair) { return pair.amplicon.has_value(); });
    out << "Genome: " << o.genome << " (" << placed << " of " << o.set->pairs.size()
        << " pairs placed at a product of their own; " << o.productConflicts
        << (o.productConflicts == 1 ? " product" : " products") << " between two pairs)\n";
  }
  out << "Pools: " << s.pools.size() << " (" << ModeText(o.mode) << ")"
      << (o.interrupted ? ", the best found before the search was stopped" : "") << "\n";
  for (const TPoolSummary& pool : s.pools) {
    out << "\nPool " << o.set->PoolName(pool.pool) << ": " << pool.pairs.size()
        << (pool.pairs.size() == 1 ? " pair\n" : " pairs\n");
    out << "  " << PairNames(o, pool.pairs) << "\n";
    if (pool.pairs.empty()) continue;
    out << "  worst extensible: " << CellName(o, pool.worstExtensible) << " "
        << Fixed2(pool.worstExtensible.cell.extensible) << " kcal/mol\n";
    out << "  worst any:        " << CellName(o, pool.worstAny) << " " << Fixed2(pool.worstAny.cell.any)
        << " kcal/mol\n";
  }
  out << "\nHard conflicts in one pool: " << (s.hardTogether.empty() ? "none" : "") << "\n";
  for (const THardConflict& c : s.hardTogether)
    out << "  " << PairNames(o, {c.pairA, c.pairB}) << " (pool "
        << o.set->PoolName(o.set->pairs[std::size_t(c.pairA)].pool) << "): " << c.reason << "\n";
  out << "\nConflicts in pools: " << (s.conflicts.empty() ? "none" : std::to_string(s.conflicts.size()))
      << "\n";
  for (std::size_t k = 0; k < s.conflicts.size() && k < kDrawnConflicts; ++k) {
    const TCellRef& ref = s.conflicts[k];
    const int pool = o.set->pairs[std::size_t(o.primers->pairOf[std::size_t(ref.primerA)])].pool;
    out << "\n"
        << CellName(o, ref) << ", pool " << o.set->PoolName(pool) << ": extensible "
        << Fixed2(ref.cell.extensible) << ", any " << Fixed2(ref.cell.any) << " kcal/mol\n"
        << Drawing(o, ref);
  }
  if (s.conflicts.size() > kDrawnConflicts)
    out << "... and " << s.conflicts.size() - kDrawnConflicts << " more (--json lists them all)\n";
  out << "\nIn-pool cells by dG (kcal/mol):\n";
  for (std::size_t band = 0; band < s.extensibleBands.size(); ++band)
    out << "  " << BandLabel(band) << ": extensible " << s.extensibleBands[band] << ", any "
        << s.anyBands[band] << "\n";
  out << "\nTime: matrix " << Fixed2(o.matrixSeconds) << " s, pools " << Fixed2(o.poolSeconds) << " s\n";
  return out.str();
}

nlohmann::json MultiplexJson(const TMultiplexOutcome& o) {
  const TPanelSummary& s = *o.summary;
  nlohmann::json pools = nlohmann::json::array();
  for (const TPoolSummary& pool : s.pools) {
    nlohmann::json names = nlohmann::json::array();
    for (const int pair : pool.pairs) names.push_back(o.set->pairs[std::size_t(pair)].name);
    nlohmann::json entry = {{"pool", o.set->PoolName(pool.pool)}, {"pairs", names}};
    if (!pool.pairs.empty()) {
      entry["worst_extensible"] = CellJson(o, pool.worstExtensible);
      entry["worst_any"] = CellJson(o, pool.worstAny);
    }
    pools.push_back(entry);
  }
  nlohmann::json conflicts = nlohmann::json::array();
  for (const TCellRef& ref : s.conflicts) conflicts.push_back(CellJson(o, ref));
  nlohmann::json hardTogether = nlohmann::json::array();
  for (const THardConflict& c : s.hardTogether)
    hardTogether.push_back(
        {{"pairs", {o.set->pairs[std::size_t(c.pairA)].name, o.set->pairs[std::size_t(c.pairB)].name}},
         {"reason", c.reason}});
  nlohmann::json bands = nlohmann::json::array();
  for (std::size_t band = 0; band < s.extensibleBands.size(); ++band) {
    bands.push_back(
        {{"band", BandLabel(band)}, {"extensible", s.extensibleBands[band]}, {"any", s.anyBands[band]}});
  }
  const nlohmann::json genome =
      o.genome.empty() ? nlohmann::json()
                       : nlohmann::json{{"path", o.genome}, {"product_conflicts", o.productConflicts}};
  return {{"set", o.path},
          {"genome", genome},
          {"pairs", o.set->pairs.size()},
          {"primers", o.primers->names.size()},
          {"temperature_C", o.temperature},
          {"na_mM", o.conditions.NaConc},
          {"mg_mM", o.conditions.MgConc},
          {"dntp_mM", o.conditions.DNTPConc},
          {"dna_nM", o.conditions.DNAConc},
          {"extensible_dG_limit", o.thresholds.extensible},
          {"any_dG_limit", o.thresholds.any},
          {"mode", ModeKey(o.mode)},
          {"stopped", o.interrupted},
          {"pools", pools},
          {"conflicts", conflicts},
          {"hard_conflicts_in_pools", hardTogether},
          {"bands", bands},
          {"matrix_seconds", o.matrixSeconds},
          {"pool_seconds", o.poolSeconds}};
}

}  // namespace vardelo::cli
