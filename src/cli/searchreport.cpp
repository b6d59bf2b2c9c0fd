#include "cli/searchreport.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "search/paircolumns.h"
#include "search/primerpairlist.h"
#include "search/searchcriteria.h"

namespace vardelo::cli {

namespace {

// The lines around a phase's criteria: its totals before them, its accepted count after.
struct TCounterLine {
  std::string_view Label;
  std::string_view JsonKey;
  std::int64_t TSearchCounters::*Counter;
};

struct TPhaseLines {
  std::array<TCounterLine, 2> Totals;
  std::size_t TotalCount;
  TCounterLine Accepted;
};

constexpr TPhaseLines kPrimerLines{
    {{{"Total  (theoretical)", "total_theoretical", &TSearchCounters::TotalTheoretical},
      {"Total  (actual)", "total_actual", &TSearchCounters::TotalActual}}},
    2,
    {"Accepted primers", "accepted", &TSearchCounters::Accepted}};
constexpr TPhaseLines kPairLines{{{{"Total", "total", &TSearchCounters::TotalActual}}},
                                 1,
                                 {"Accepted primer pairs", "accepted", &TSearchCounters::Accepted}};

const TPhaseLines& LinesOf(TSearchPhase phase) {
  return phase == TSearchPhase::Pairs ? kPairLines : kPrimerLines;
}

constexpr std::string_view kPhaseNames[] = {
    "Upper primer search:", "Lower primer search:", "Primer pair search:"};
constexpr std::string_view kPhaseKeys[] = {"upper", "lower", "pairs"};

using TRow = std::vector<std::string>;

// The columns the list shows for these pairs: the product count once any was checked.
std::vector<TPairColumn> ShownColumns(const TPrimerPairList& pairs) {
  bool checked = false;
  for (std::int64_t i = 0; i < pairs.Count() && !checked; ++i) {
    const TPrimerPair* pair = pairs.Pair(i);
    checked = pair != nullptr && pair->products >= 0;
  }
  std::vector<TPairColumn> columns;
  for (const TPairColumnInfo& column : kPairColumns)
    if (PairColumnShown(column, checked)) columns.push_back(column.Id);
  return columns;
}

TRow Header(const std::vector<TPairColumn>& columns) {
  TRow header;
  for (const TPairColumn c : columns) header.emplace_back(PairColumn(c).Caption);
  return header;
}

// The list view's cell texts, without units.
TRow Cells(const TPrimerPair& pair, const std::vector<TPairColumn>& columns) {
  TRow cells;
  for (const TPairColumn c : columns) cells.push_back(PairCellText(pair, c));
  return cells;
}

void AppendLine(std::string& out, std::string_view label, std::int64_t value) {
  std::string line = "  ";
  line += label;
  line.resize(std::max<std::size_t>(line.size() + 1, 42), ' ');
  const std::string number = std::to_string(value);
  if (number.size() < 12) line.append(12 - number.size(), ' ');
  out += line + number + '\n';
}

void AppendCounters(std::string& out, const TSearchReport& report) {
  const TPhaseLines& lines = LinesOf(report.Phase);
  for (std::size_t i = 0; i < lines.TotalCount; ++i)
    AppendLine(out, lines.Totals[i].Label, report.Counters.*lines.Totals[i].Counter);
  ForEachCounted(report.Phase == TSearchPhase::Pairs, [&](const TCriterionRow& row) {
    if (Applied(row, report.Params)) AppendLine(out, row.Label, report.Counters.*row.Counter);
  });
  AppendLine(out, lines.Accepted.Label, report.Counters.*lines.Accepted.Counter);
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

nlohmann::ordered_json PhaseCountersJson(TSearchPhase phase, const TSearchCounters& counters,
                                         const TSearchSnapshot& params) {
  const TPhaseLines& lines = LinesOf(phase);
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (std::size_t i = 0; i < lines.TotalCount; ++i)
    out[std::string(lines.Totals[i].JsonKey)] = counters.*lines.Totals[i].Counter;
  ForEachCounted(phase == TSearchPhase::Pairs, [&](const TCriterionRow& row) {
    if (row.ReportedWhenOff || Applied(row, params)) out[std::string(row.JsonKey)] = counters.*row.Counter;
  });
  out[std::string(lines.Accepted.JsonKey)] = counters.*lines.Accepted.Counter;
  return out;
}

std::string CountersText(const TSearchOutcome& outcome) {
  std::string out;
  for (const TSearchReport& report : outcome.Reports) {
    const auto phase = static_cast<std::size_t>(report.Phase);
    out += kPhaseNames[phase];
    if (report.Fixed) out += "    -     FIXED";
    out += '\n';
    AppendCounters(out, report);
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
  std::vector<TRow> rows;
  rows.reserve(static_cast<std::size_t>(pairs.Count()) + 1);
  const std::vector<TPairColumn> columns = ShownColumns(pairs);
  rows.push_back(Header(columns));
  for (std::int64_t i = 0; i < pairs.Count(); ++i) {
    if (const TPrimerPair* pair = pairs.Pair(i)) rows.push_back(Cells(*pair, columns));
  }
  std::vector<std::size_t> widths(columns.size(), 0);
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
      const bool left = PairColumn(columns[c]).Sequence;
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
  const std::vector<TPairColumn> columns = ShownColumns(pairs);
  append(Header(columns));
  for (std::int64_t i = 0; i < pairs.Count(); ++i) {
    if (const TPrimerPair* pair = pairs.Pair(i)) append(Cells(*pair, columns));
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
    nlohmann::ordered_json phase = PhaseCountersJson(report.Phase, report.Counters, report.Params);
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
  for (const TSearchReport& report : outcome.Reports) {
    if (!report.Specificity) continue;
    out["specificity"] = {{"genome", report.Specificity->Genome},
                          {"checked", report.Specificity->Checked},
                          {"unchecked", report.Specificity->Unchecked},
                          {"unspecific", report.Counters.Unspecific}};
    if (report.Specificity->Capped > 0) out["specificity"]["site_capped"] = report.Specificity->Capped;
  }
  nlohmann::ordered_json pairs = nlohmann::ordered_json::array();
  if (outcome.Pairs != nullptr) {
    for (std::int64_t i = 0; i < outcome.Pairs->Count(); ++i) {
      const TPrimerPair* pair = outcome.Pairs->Pair(i);
      if (pair == nullptr) continue;
      const bool noProduct = IsCustomPrimer(pair->upper) != IsCustomPrimer(pair->lower);
      nlohmann::ordered_json row = {
          {"index", std::int64_t{pair->serial} + 1},
          {"upper", PrimerJson(pair->upper, false)},
          {"lower", PrimerJson(pair->lower, true)},
          {"tm_difference", pair->tmDifference},
          {"gc_difference", pair->gcDifference},
          {"product_length",
           noProduct ? nlohmann::ordered_json() : nlohmann::ordered_json(pair->productLength)}};
      if (pair->products >= 0) row["products"] = pair->products;
      pairs.push_back(std::move(row));
    }
  }
  out["pairs"] = pairs;
  return out;
}

}  // namespace vardelo::cli
