#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vardelo {

// One column of an alignment grid: row 0 top strand, row 1 marker, row 2 bottom strand; 0 = empty.
using TGridColumn = std::array<char, 3>;
using TTestArray = std::vector<TGridColumn>;

// One kept alignment of a report.
struct TRozevirAecord {
  std::uint8_t kind = 0;  // 0 two strands, 1 fold
  std::string text;       // the labelled top strand
  TTestArray grid;        // with the best stretch marked '|'
  float dG = 100;         // kcal/mol; 100 when no stretch qualified
};

// Ascending dG: the most stable alignment first.
bool CompareByDeltaG(const TRozevirAecord& a, const TRozevirAecord& b);

// Free energy in kcal/mol of the paired columns first..last at t °C, initiation (and loop) included.
float StretchDeltaG(const TTestArray& grid, int first, int last, int t, bool loop);

// Finds the most stable run of 3 or more ':' columns, marks it '|' and returns its dG (100 if none).
float FindBestStretch(TTestArray& grid, bool loop, int t);

// Every overlap of two labelled strands by at least 6 columns; keeps those with dG <= limit.
void ScanDuplexes(std::string_view top, std::string_view bottom, int t, float limit,
                  std::vector<TRozevirAecord>& records);

// Every fold step of a labelled strand; keeps those with dG <= limit.
void ScanHairpins(std::string_view strand, int t, float limit, std::vector<TRozevirAecord>& records);

// Three text rows and " dG: x.xx kcal/mol" per record, CR LF line ends; "  None!" when empty.
std::string FormatDimerReport(const std::vector<TRozevirAecord>& records, char decimalSeparator = '.');

// Report of primer1 annealing to primer2 (both 5'->3') at t °C; empty when either is empty.
std::string AnalyzeDimers(std::string_view primer1, std::string_view primer2, int t, float limit,
                          char decimalSeparator = '.');

// Report of the hairpin folds of a primer (5'->3') at t °C; empty for an empty primer.
std::string AnalyzeLoops(std::string_view primer, int t, float limit, char decimalSeparator = '.');

// Lowest DeltaG25 of a run of 2+ pairs over all diagonals of s1 against s2 (s2 already in pairing
// order). Returns as soon as a value below `limit` is found; 100 when no run exists. Allocation-free.
float QuickDimerDeltaG(std::string_view s1, std::string_view s2, float limit);

// The same, diagonal by diagonal: what QuickDimerDeltaG falls back to beyond 64 bases, and the
// reference its bit-parallel path must match bit for bit.
float QuickDimerDeltaGScan(std::string_view s1, std::string_view s2, float limit);

}  // namespace vardelo
