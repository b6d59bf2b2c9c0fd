#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "docwindow/graphgeometry.h"

namespace vardelo {

struct TTileScheme;

namespace graph {

// The tile scheme under the graph: the whole sequence across the box, on the overview ruler's scale.
// Amplicons take two rows by turns, so that neighbours, which overlap, stay apart.
inline constexpr int kSchemeHeight = 34;
inline constexpr int kSchemeRowTop[2] = {4, 17};
inline constexpr int kSchemeRowHeight = 11;

struct TSchemeBar {
  TRect Box;
  int Amplicon = 0;  // index in the scheme
  int Pool = 1;
  bool Current = false;  // its primers are the document's
};

struct TSchemeTrack {
  std::vector<TRect> Gaps;  // behind the bars, at least 3 pixels wide
  std::vector<TSchemeBar> Bars;
  TLine Scale;
  std::optional<TRect> Visible;  // the bases the graph shows
};

// The track `width` pixels wide for a sequence of `seqLength` bases; `first`..`last` are the visible
// bases and `upperPos`, `lowerPos` the document's primers (1-based, -1 for none).
TSchemeTrack ComputeSchemeTrack(const TTileScheme& scheme, int seqLength, int width, int first, int last,
                                int upperPos, int lowerPos);

// The amplicon whose bar holds (x, y), the nearest of those within 2 pixels when none does.
std::optional<int> AmpliconAt(const TSchemeTrack& track, int x, int y);

// "Amplicon 3, pool 1: 701-1100 (400 bp)", positions 1-based, lines ending CR LF; a gap's span when
// (x, y) lies on a gap and no bar; empty elsewhere.
std::string SchemeHint(const TTileScheme& scheme, const TSchemeTrack& track, int x, int y);

}  // namespace graph
}  // namespace vardelo
