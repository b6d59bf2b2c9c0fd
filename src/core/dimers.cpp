#include "core/dimers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/nucleotides.h"
#include "core/thermodynamics.h"

namespace vardelo {

namespace {

constexpr int kTop = 0;
constexpr int kMarker = 1;
constexpr int kBottom = 2;
constexpr char kPaired = ':';
constexpr char kBest = '|';

// Minimum columns of overlap in a duplex scan: the three label characters on each side never pair.
constexpr int kLabelColumns = 6;

char PairMarker(const TGridColumn& column) {
  return IsComplementary(column[kTop], column[kBottom]) ? kPaired : 0;
}

// Three significant digits and never more than two decimals, rounded once: -23.5992 -> "-23.60".
std::string FormatDeltaG(float value, char decimalSeparator) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2e", double(value));
  const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
  const double rounded = exponent >= 0 ? std::strtod(buffer, nullptr) : double(value);
  std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
  std::string text(buffer);
  if (text == "-0.00") text = "0.00";
  for (char& c : text) {
    if (c == '.') c = decimalSeparator;
  }
  return text;
}

}  // namespace

bool CompareByDeltaG(const TRozevirAecord& a, const TRozevirAecord& b) { return a.dG < b.dG; }

float StretchDeltaG(const TTestArray& grid, int first, int last, int t, bool loop) {
  const double absolute = t + 273.0;
  float sum = 0;
  TNearestNeighbour nn;
  for (int k = first; k < last; ++k) {
    if (!LookupNearestNeighbour(grid[std::size_t(k)][kTop], grid[std::size_t(k + 1)][kTop], nn)) continue;
    sum = static_cast<float>(sum + (double(nn.dH) - absolute * double(nn.dS) / 1000.0));
  }
  sum = static_cast<float>(sum + (0.0 - absolute * double(kInitiationEntropy) / 1000.0));
  if (loop) sum = static_cast<float>(sum + (0.0 - absolute * double(kLoopEntropy) / 1000.0));
  return sum;
}

float FindBestStretch(TTestArray& grid, bool loop, int t) {
  float best = 100;
  int runFirst = -1;
  int bestFirst = -1;
  int bestLast = -1;
  for (int i = 0; i < int(grid.size()); ++i) {
    if (grid[std::size_t(i)][kMarker] == kPaired) {
      if (runFirst < 0) runFirst = i;
      continue;
    }
    if (runFirst >= 0 && i - runFirst >= 3) {
      const float dG = StretchDeltaG(grid, runFirst, i - 1, t, loop);
      if (dG < best) {
        best = dG;
        bestFirst = runFirst;
        bestLast = i - 1;
      }
    }
    runFirst = -1;
  }
  for (int i = bestFirst; bestFirst >= 0 && i <= bestLast; ++i) grid[std::size_t(i)][kMarker] = kBest;
  return best;
}

void ScanDuplexes(std::string_view top, std::string_view bottom, int t, float limit,
                  std::vector<TRozevirAecord>& records) {
  const int a = int(top.size());
  const int b = int(bottom.size());
  const int columns = a + b - kLabelColumns;
  if (a < kLabelColumns || b < kLabelColumns) return;

  auto judge = [&](TTestArray& grid) {
    const float dG = FindBestStretch(grid, false, t);
    if (dG <= limit) records.push_back({0, std::string(top), grid, dG});
  };

  // Phase 1: the bottom strand flush right, the top strand sliding in from the left.
  TTestArray grid(std::size_t(columns), TGridColumn{});
  for (int x = 0; x < b; ++x) grid[std::size_t(a - kLabelColumns + x)][kBottom] = bottom[std::size_t(x)];
  for (int j = 0; j <= b - 7; ++j) {
    for (int c = 0; c <= j; ++c) grid[std::size_t(c)][kTop] = grid[std::size_t(c)][kMarker] = 0;
    for (int x = 0; x < a; ++x) {
      TGridColumn& column = grid[std::size_t(j + x)];
      column[kTop] = top[std::size_t(x)];
      column[kMarker] = PairMarker(column);
    }
    judge(grid);
  }

  // Phase 2: the top strand flush right, the bottom strand sliding out to the left.
  grid.assign(std::size_t(columns), TGridColumn{});
  for (int x = 0; x < a; ++x) grid[std::size_t(b - kLabelColumns + x)][kTop] = top[std::size_t(x)];
  for (int j = 0; j <= a - kLabelColumns; ++j) {
    for (int c = columns - 1 - j; c < columns; ++c)
      grid[std::size_t(c)][kMarker] = grid[std::size_t(c)][kBottom] = 0;
    const int first = columns - 1 - j - (b - 1);
    for (int x = 0; x < b; ++x) {
      TGridColumn& column = grid[std::size_t(first + x)];
      column[kBottom] = bottom[std::size_t(x)];
      column[kMarker] = PairMarker(column);
    }
    judge(grid);
  }
}

void ScanHairpins(std::string_view strand, int t, float limit, std::vector<TRozevirAecord>& records) {
  const int n = int(strand.size());
  const int last = n - 8;
  if (last < 1) return;
  int offset = 0;
  int folds = 0;
  for (int k = 0;; ++k) {
    if (k > 0 && k % 2 == 1) ++offset;
    TTestArray grid(std::size_t(n - 7), TGridColumn{});
    folds = 0;
    for (int x = 0; x < n; ++x) {
      if (offset + x <= last) {
        grid[std::size_t(k % 2 == 0 ? offset + x : offset + x - 1)][kTop] = strand[std::size_t(x)];
      } else {
        ++folds;
        // Primers under 9 bases fold past the grid's left edge; those characters have no column.
        if (last - folds < 0) continue;
        TGridColumn& column = grid[std::size_t(last - folds)];
        column[kBottom] = strand[std::size_t(x)];
        column[kMarker] = PairMarker(column);
      }
    }
    grid[std::size_t(last - 1)][kMarker] = 0;
    if (k % 2 == 0) {
      // Three unpaired bases: the apex moves into the marker row between its two neighbours.
      grid[std::size_t(last)][kMarker] = grid[std::size_t(last)][kTop];
      grid[std::size_t(last)][kTop] = 0;
    } else {
      // Four unpaired bases around an empty apex column.
      grid[std::size_t(last)][kMarker] = ')';
      grid[std::size_t(last - 2)][kMarker] = 0;
    }
    const float dG = FindBestStretch(grid, true, t);
    if (dG <= limit) records.push_back({1, std::string(strand), grid, dG});
    if (folds >= n - 8) break;
  }
}

std::string FormatDimerReport(const std::vector<TRozevirAecord>& records, char decimalSeparator) {
  if (records.empty()) return "  None!\r\n";
  std::string report;
  for (const TRozevirAecord& record : records) {
    std::size_t first = 0;
    while (first < record.grid.size() && record.grid[first][kTop] == 0 && record.grid[first][kBottom] == 0) {
      ++first;
    }
    for (const int row : {kTop, kMarker, kBottom}) {
      for (std::size_t c = first; c < record.grid.size(); ++c) {
        const char ch = record.grid[c][std::size_t(row)];
        report.push_back(ch == 0 ? ' ' : ch);
      }
      report += "\r\n";
    }
    report += " dG: " + FormatDeltaG(record.dG, decimalSeparator) + " kcal/mol\r\n\r\n";
  }
  return report;
}

std::string AnalyzeDimers(std::string_view primer1, std::string_view primer2, int t, float limit,
                          char decimalSeparator) {
  if (primer1.empty() || primer2.empty()) return {};
  const std::string top = "5'-" + std::string(primer1) + "-3'";
  const std::string bottom = "3'-" + Reverse(primer2) + "-5'";
  std::vector<TRozevirAecord> records;
  ScanDuplexes(top, bottom, t, limit, records);
  // Stable, so alignments of equal dG keep their scanning order.
  std::stable_sort(records.begin(), records.end(), CompareByDeltaG);
  return FormatDimerReport(records, decimalSeparator);
}

std::string AnalyzeLoops(std::string_view primer, int t, float limit, char decimalSeparator) {
  if (primer.empty()) return {};
  const std::string strand = "5'-" + std::string(primer) + "-'3";
  std::vector<TRozevirAecord> records;
  ScanHairpins(strand, t, limit, records);
  std::stable_sort(records.begin(), records.end(), CompareByDeltaG);
  return FormatDimerReport(records, decimalSeparator);
}

float QuickDimerDeltaGScan(std::string_view s1, std::string_view s2, float limit) {
  const int l1 = int(s1.size());
  const int l2 = int(s2.size());
  float best = 100;
  for (int i = 1; i <= l1 + l2 - 3; ++i) {
    int runStart = -1;  // 0-based index into s1 of the open run
    int runLength = 0;
    // True when a judged run brought `best` below the limit.
    auto judgeRun = [&]() {
      const bool judged = runLength >= 2;
      if (judged) best = std::min(best, DeltaG25(s1.substr(std::size_t(runStart), std::size_t(runLength))));
      runStart = -1;
      runLength = 0;
      return judged && best < limit;
    };
    for (int c = 0; c <= i; ++c) {
      const int p1 = l1 - i + c;  // 1-based
      const int p2 = c + 1;
      if (p1 < 1 || p1 > l1 || p2 < 1 || p2 > l2) continue;
      if (IsComplementary(s1[std::size_t(p1 - 1)], s2[std::size_t(p2 - 1)])) {
        if (runLength == 0) runStart = p1 - 1;
        ++runLength;
      } else if (judgeRun()) {
        return best;
      }
    }
    if (judgeRun()) return best;
  }
  return best;
}

}  // namespace vardelo
