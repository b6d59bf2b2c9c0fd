#include "cli/searchreport.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "search/primerpairlist.h"
#include "settings/profilevalues.h"

namespace vardelo::cli {

namespace {

struct TCounterLine {
  std::string_view Label;
  std::string_view JsonKey;
  std::int64_t TSearchCounters::*Counter;
  bool TSearchSnapshot::*Option;  // shown when this option was on; null: always
};

constexpr std::array kPrimerLines{
    TCounterLine{"Total  (theoretical)", "total_theoretical", &TSearchCounters::TotalTheoretical, nullptr},
    TCounterLine{"Total  (actual)", "total_actual", &TSearchCounters::TotalActual, nullptr},
    TCounterLine{"Last base not G or C", "last_base_not_gc", &TSearchCounters::LastBaseNotGC,
                 &TSearchSnapshot::PrimerShouldEndGC},
    TCounterLine{"Last base not A or T", "last_base_not_at", &TSearchCounters::LastBaseNotAT,
                 &TSearchSnapshot::PrimerShouldEndAT},
    TCounterLine{"Tm not in range", "tm_not_in_range", &TSearchCounters::TmNotInRange,
                 &TSearchSnapshot::CBMeltingTempChecked},
    TCounterLine{"3'-tail GC% not in range", "tail_gc_not_in_range", &TSearchCounters::TailGCNotInRange,
                 &TSearchSnapshot::CB3tailGCChecked},
    TCounterLine{"GC% not in range", "gc_not_in_range", &TSearchCounters::GCNotInRange,
                 &TSearchSnapshot::CBGCPercentChecked},
    TCounterLine{"Primer 3'-tail annealing below limit", "tail_annealing_below_limit",
                 &TSearchCounters::TailAnnealing, &TSearchSnapshot::CBLowestAcceptedTaildGChecked},
    TCounterLine{"Primer annealing below limit", "annealing_below_limit", &TSearchCounters::Annealing,
                 &TSearchSnapshot::CBLowestAccepteddGChecked},
    TCounterLine{"Additional priming sites", "additional_priming_sites", &TSearchCounters::AdditionalSites,
                 &TSearchSnapshot::CBUniqPrimer},
    TCounterLine{"Additional tail priming sites", "additional_tail_priming_sites",
                 &TSearchCounters::AdditionalTailSites, &TSearchSnapshot::CBUniqTail},
    TCounterLine{"Accepted primers", "accepted", &TSearchCounters::Accepted, nullptr},
};

constexpr std::array kPairLines{
    TCounterLine{"Total", "total", &TSearchCounters::TotalActual, nullptr},
    TCounterLine{"Product shorter than limit", "product_shorter_than_limit", &TSearchCounters::ProductShorter,
                 &TSearchSnapshot::CBMinPCRLengthChecked},
    TCounterLine{"Product longer than limit", "product_longer_than_limit", &TSearchCounters::ProductLonger,
                 &TSearchSnapshot::CBMaxPCRLengthChecked},
    TCounterLine{"Tm difference above limit", "tm_difference_above_limit", &TSearchCounters::TmDifference,
                 nullptr},
    TCounterLine{"GC% difference above limit", "gc_difference_above_limit", &TSearchCounters::GCDifference,
                 &TSearchSnapshot::CBGCDifferenceChecked},
    TCounterLine{"Length difference above limit", "length_difference_above_limit",
                 &TSearchCounters::LengthDifference, &TSearchSnapshot::CBLengthDifferenceChecked},
    TCounterLine{"3'-tail annealing below limit", "tail_annealing_below_limit",
                 &TSearchCounters::TailAnnealing, &TSearchSnapshot::CBLowestAcceptedTaildGChecked},
    TCounterLine{"Annealing below limit", "annealing_below_limit", &TSearchCounters::Annealing,
                 &TSearchSnapshot::CBLowestAccepteddGChecked},
    TCounterLine{"Accepted primer pairs", "accepted", &TSearchCounters::Accepted, nullptr},
};

constexpr std::string_view kPhaseNames[] = {
    "Upper primer search:", "Lower primer search:", "Primer pair search:"};
constexpr std::string_view kPhaseKeys[] = {"upper", "lower", "pairs"};

constexpr std::array<std::string_view, 10> kColumns{"Index",
                                                    "Upper primer 5' --> 3'",
                                                    "Pos",
                                                    "Length",
                                                    "Lower primer 5' --> 3'",
                                                    "Pos",
                                                    "Length",
                                                    "Tm diff",
                                                    "GC% diff",
                                                    "PCR length"};

bool IsCustom(const TPairedPrimer& primer) { return primer.fixed && primer.position == -1; }

// The list view's cell texts, without units.
std::array<std::string, 10> Cells(const TPrimerPair& pair) {
  const auto position = [](std::int32_t pos) { return pos == -1 ? std::string("N/A") : std::to_string(pos); };
  const std::int32_t lower5 = pair.lower.position == -1 ? -1 : pair.lower.position + pair.lower.length - 1;
  // Exactly one custom half: the product has no length on the sequence.
  const bool noProduct = IsCustom(pair.upper) != IsCustom(pair.lower);
  return {std::to_string(std::int64_t{pair.serial} + 1),
          pair.upper.sequence,
          position(pair.upper.position),
          std::to_string(pair.upper.length),
          pair.lower.reversed,
          position(lower5),
          std::to_string(pair.lower.length),
          FormatFixed(pair.tmDifference, 1, '.'),
          FormatFixed(pair.gcDifference, 1, '.'),
          noProduct ? std::string("N/A") : std::to_string(pair.productLength)};
}

void AppendLine(std::string& out, std::string_view label, std::int64_t value) {
  std::string line = "  ";
  line += label;
  line.resize(std::max<std::size_t>(line.size() + 1, 42), ' ');
  const std::string number = std::to_string(value);
  if (number.size() < 12) line.append(12 - number.size(), ' ');
  out += line + number + '\n';
}

template <typename Lines>
void AppendCounters(std::string& out, const Lines& lines, const TSearchReport& report) {
  for (const TCounterLine& line : lines) {
    if (line.Option == nullptr || report.Params.*line.Option)
      AppendLine(out, line.Label, report.Counters.*line.Counter);
  }
}

template <typename Lines>
nlohmann::ordered_json CountersJson(const Lines& lines, const TSearchCounters& counters) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const TCounterLine& line : lines) out[std::string(line.JsonKey)] = counters.*line.Counter;
  return out;
}

nlohmann::ordered_json PrimerJson(const TPairedPrimer& primer, bool lower) {
  // A lower primer is given 5'->3' and placed by its 5' end, as the list shows it.
  const std::int32_t shown =
      lower && primer.position != -1 ? primer.position + primer.length - 1 : primer.position;
  return {{"sequence", lower ? primer.reversed : primer.sequence},
          {"position", shown},
          {"leftmost", primer.position},
          {"length", primer.length},
          {"tm", primer.tm},
          {"gc_percent", primer.gc},
          {"fixed", primer.fixed}};
}

}  // namespace

nlohmann::ordered_json PhaseCountersJson(TSearchPhase phase, const TSearchCounters& counters) {
  return phase == TSearchPhase::Pairs ? CountersJson(kPairLines, counters)
                                      : CountersJson(kPrimerLines, counters);
}

std::string CountersText(const TSearchOutcome& outcome) {
  std::string out;
  for (const TSearchReport& report : outcome.Reports) {
    const auto phase = static_cast<std::size_t>(report.Phase);
    out += kPhaseNames[phase];
    if (report.Fixed) out += "    -     FIXED";
    out += '\n';
    if (report.Phase == TSearchPhase::Pairs) {
      AppendCounters(out, kPairLines, report);
    } else {
      AppendCounters(out, kPrimerLines, report);
    }
    if (report.Counters.Accepted >= report.CountLimit) {
      out += report.Phase == TSearchPhase::Pairs ? "  Maximum primer pair count exceeded!  "
                                                 : "  Maximum primer count exceeded!  ";
      out += std::to_string(report.CountLimit) + '\n';
    }
    out += '\n';
  }
  if (outcome.Canceled) out += "Search canceled by user!\n\n";
  return out;
}

std::string PairsText(const TPrimerPairList& pairs) {
  std::vector<std::array<std::string, 10>> rows;
  rows.reserve(static_cast<std::size_t>(pairs.Count()) + 1);
  std::array<std::string, 10> header;
  for (std::size_t c = 0; c < kColumns.size(); ++c) header[c] = kColumns[c];
  rows.push_back(header);
  for (std::int64_t i = 0; i < pairs.Count(); ++i) {
    if (const TPrimerPair* pair = pairs.Pair(i)) rows.push_back(Cells(*pair));
  }
  std::array<std::size_t, 10> widths{};
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  std::string out;
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) line += "  ";
      // Sequences read left-aligned, numbers right-aligned.
      const std::size_t pad = widths[c] - row[c].size();
      const bool left = c == 1 || c == 4;
      if (!left) line.append(pad, ' ');
      line += row[c];
      if (left && c + 1 < row.size()) line.append(pad, ' ');
    }
    out += line + '\n';
  }
  return out;
}

std::string PairsTsv(const TPrimerPairList& pairs) {
  std::string out;
  const auto append = [&out](const auto& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c > 0) out += '\t';
      out += cells[c];
    }
    out += '\n';
  };
  append(kColumns);
  for (std::int64_t i = 0; i < pairs.Count(); ++i) {
    if (const TPrimerPair* pair = pairs.Pair(i)) append(Cells(*pair));
  }
  return out;
}

nlohmann::ordered_json OutcomeJson(const TSearchOutcome& outcome) {
  nlohmann::ordered_json out;
  out["file"] = outcome.FileName;
  out["length"] = outcome.SequenceLength;
  out["canceled"] = outcome.Canceled;
  out["primer_count_limit"] = outcome.PrimerCountLimit;
  out["primer_pair_count_limit"] = outcome.PrimerPairCountLimit;
  nlohmann::ordered_json phases = nlohmann::ordered_json::object();
  for (const std::string_view key : kPhaseKeys) phases[std::string(key)] = nullptr;
  for (const TSearchReport& report : outcome.Reports) {
    const bool pairsPhase = report.Phase == TSearchPhase::Pairs;
    nlohmann::ordered_json phase =
        pairsPhase ? CountersJson(kPairLines, report.Counters) : CountersJson(kPrimerLines, report.Counters);
    if (!pairsPhase) {
      phase["fixed"] = report.Fixed;
      const bool upper = report.Phase == TSearchPhase::Upper;
      phase["first_start"] = upper ? report.Regions.UpperFirst : report.Regions.LowerFirst;
      phase["last_start"] = upper ? report.Regions.UpperLast : report.Regions.LowerLast;
    }
    phase["limit_reached"] = report.Counters.Accepted >= report.CountLimit;
    phases[std::string(kPhaseKeys[static_cast<std::size_t>(report.Phase)])] = phase;
  }
  out["phases"] = phases;
  nlohmann::ordered_json pairs = nlohmann::ordered_json::array();
  if (outcome.Pairs != nullptr) {
    for (std::int64_t i = 0; i < outcome.Pairs->Count(); ++i) {
      const TPrimerPair* pair = outcome.Pairs->Pair(i);
      if (pair == nullptr) continue;
      const bool noProduct = IsCustom(pair->upper) != IsCustom(pair->lower);
      pairs.push_back({{"index", std::int64_t{pair->serial} + 1},
                       {"upper", PrimerJson(pair->upper, false)},
                       {"lower", PrimerJson(pair->lower, true)},
                       {"tm_difference", pair->tmDifference},
                       {"gc_difference", pair->gcDifference},
                       {"product_length",
                        noProduct ? nlohmann::ordered_json() : nlohmann::ordered_json(pair->productLength)}});
    }
  }
  out["pairs"] = pairs;
  return out;
}

}  // namespace vardelo::cli
