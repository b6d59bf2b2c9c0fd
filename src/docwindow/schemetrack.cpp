#include "docwindow/schemetrack.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tile/tilescheme.h"

namespace vardelo::graph {

namespace {

bool Holds(const TRect& rect, int x, int y) {
  return x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
}

// Horizontal distance from x to the rect, 0 inside it.
int DistanceX(const TRect& rect, int x) {
  if (x < rect.Left) return rect.Left - x;
  if (x >= rect.Right) return x - rect.Right + 1;
  return 0;
}

}  // namespace

TSchemeTrack ComputeSchemeTrack(const TTileScheme& scheme, int seqLength, int width, int first, int last,
                                int upperPos, int lowerPos) {
  TSchemeTrack track;
  const double q = seqLength > 0 ? (width - 20.0) / seqLength : 0.0;
  // 0-based base b starts at the pixel the ruler gives 1-based position b + 1 minus one base.
  const auto at = [q](std::int64_t base) {
    return static_cast<int>(std::clamp(std::trunc(double(base) * q + 10), -1.0e7, 1.0e7));
  };
  const int bottom = kSchemeHeight - 2;
  track.Scale = {{10, bottom}, {width - 10, bottom}};
  if (first > 0 && last >= first)
    track.Visible = TRect{at(first - 1), 1, std::max(at(last), at(first - 1) + 1), bottom};
  for (const TTileGap& gap : scheme.Gaps) {
    const int left = at(std::min(gap.Start, gap.End));
    track.Gaps.push_back({left - 1, 1, std::max(at(std::max(gap.Start, gap.End)), left + 2), bottom + 1});
  }
  for (std::size_t k = 0; k < scheme.Amplicons.size(); ++k) {
    const TTileAmplicon& a = scheme.Amplicons[k];
    const int top = kSchemeRowTop[k % 2];
    const int left = at(a.Start);
    TSchemeBar bar;
    bar.Box = {left, top, std::max(at(a.End), left + 2), top + kSchemeRowHeight};
    bar.Amplicon = int(k);
    bar.Pool = a.Pool;
    bar.Current = a.Start + 1 == upperPos && a.InsertEnd + 1 == lowerPos;
    track.Bars.push_back(bar);
  }
  return track;
}

std::optional<int> AmpliconAt(const TSchemeTrack& track, int x, int y) {
  std::optional<int> nearest;
  int best = 3;
  for (const TSchemeBar& bar : track.Bars) {
    if (y < bar.Box.Top || y >= bar.Box.Bottom) continue;
    const int distance = DistanceX(bar.Box, x);
    if (distance < best) {
      best = distance;
      nearest = bar.Amplicon;
    }
  }
  return nearest;
}

std::string SchemeHint(const TTileScheme& scheme, const TSchemeTrack& track, int x, int y) {
  if (const auto k = AmpliconAt(track, x, y)) {
    const TTileAmplicon& a = scheme.Amplicons[std::size_t(*k)];
    return "Amplicon " + std::to_string(*k + 1) + ", pool " + std::to_string(a.Pool) + ": " +
           std::to_string(a.Start + 1) + "-" + std::to_string(a.End) + " (" +
           std::to_string(a.End - a.Start) + " bp)\r\nClick to place its primers";
  }
  for (std::size_t k = 0; k < track.Gaps.size() && k < scheme.Gaps.size(); ++k) {
    if (!Holds(track.Gaps[k], x, y)) continue;
    const TTileGap& gap = scheme.Gaps[k];
    if (gap.End <= gap.Start) return "Gap: the inserts overlap by fewer bases than asked";
    return "Gap: bases " + std::to_string(gap.Start + 1) + "-" + std::to_string(gap.End) + " not covered";
  }
  return {};
}

}  // namespace vardelo::graph
