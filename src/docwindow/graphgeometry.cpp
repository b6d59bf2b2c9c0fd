/*
 * Computes the pixel geometry and text of the Graph page from a TPrimerMolInfo, with no widget
 * involved. SampleProfiles reads each visible base's upper and lower profile value once.
 * UpperCurve and LowerCurve turn those samples into pen positions through a TGraphRange, which
 * ComputeGraphRange derives from value spans. ComputeStripRows and ComputeOverview lay out the
 * sequence strip and the whole-sequence ruler. RulerScrollPosition, TrackColumn, MouseHint and
 * ExtendSelection map mouse positions back to bases. Pixel results pass through ToPixel, which
 * keeps extreme values within int.
 */
#include "docwindow/graphgeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/primermolinfo.h"

namespace vardelo::graph {

namespace {

// Pixel coordinates far outside any surface are pinned so that int arithmetic stays safe.
int ToPixel(double value) {
  // Converting a double outside int's range is undefined, so values are clamped first; ±1e7 also
  // leaves room for later additions of a few pixels.
  constexpr double kLimit = 1.0e7;
  return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

}  // namespace

int TGraphRange::Y(double value) const { return ToPixel(std::floor(Height - (value - Bottom) * Scale)); }

int TGraphRange::GridY(double fraction) const {
  // Fraction f is measured up from the bottom; with the example above, f = 0.5 gives trunc(50.25)
  // = 50.
  return ToPixel(std::trunc(Height - Scale * fraction * Span()));
}

// The range only widens from its start. For Tm the bottom drops only for values above 10, so the
// -1 of a missing value is ignored. For dG the top rises only for values below -1, for the same
// reason. The scale maps Top to y = floor(0.5) = 0 and Bottom to y = Height. Example: Tm values 52
// and 72 with height 100 give 52..72 and scale 99.5/20 = 4.975.
TGraphRange ComputeGraphRange(TGraphMethod kind, std::span<const float> upper, std::span<const float> lower,
                              int height) {
  const bool tm = kind == TGraphMethod::MeltingTemp;
  TGraphRange range;
  range.Top = tm ? 70 : -36;
  range.Bottom = tm ? 55 : -40;
  range.Height = height;
  // Only indices present in both spans are read.
  const std::size_t count = std::min(upper.size(), lower.size());
  for (std::size_t k = 0; k < count; ++k) {
    const double mx = std::max(upper[k], lower[k]);
    const double mn = std::min(upper[k], lower[k]);
    if (tm) {
      if (mx > range.Top) range.Top = mx;
      // A missing value (-1) or a nonsense Tm must not drag the axis down.
      if (mn < range.Bottom && mn > 10) range.Bottom = mn;
    } else {
      if (mx > range.Top && mx < -1) range.Top = mx;
      if (mn < range.Bottom) range.Bottom = mn;
    }
  }
  range.Scale = height > 0 && range.Span() > 0 ? (height - 0.5) / range.Span() : 0;
  return range;
}

// first is clamped up to 1 and last down to SeqLength; an empty or reversed window yields no
// samples. Example: first 0 and last 50 on a 40-base sequence read bases 1..40. Kind is taken from
// the document, so both curves use the same method.
TProfileSamples SampleProfiles(TPrimerMolInfo& mol, int first, int last) {
  TProfileSamples samples;
  samples.First = std::max(first, 1);
  samples.Kind = mol.GraphMethod();
  const int end = std::min(last, mol.SeqLength());
  const int count = std::max(0, end - samples.First + 1);
  samples.Upper.resize(static_cast<std::size_t>(count));
  samples.Lower.resize(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    samples.Upper[static_cast<std::size_t>(k)] = mol.UpperProfileAt(samples.First + k, samples.Kind);
    samples.Lower[static_cast<std::size_t>(k)] = mol.LowerProfileAt(samples.First + k, samples.Kind);
  }
  return samples;
}

// Upper values exist only from base UpperLength on. If the window starts at or past it, the pen
// starts at x = 15 at the first value. Otherwise it starts at base UpperLength's point: first 1
// and length 20 give (20 - 1 + 1) × 8 + 5 = 165 = PointX(20).
TCurve UpperCurve(TPrimerMolInfo& mol, const TProfileSamples& samples, const TGraphRange& range) {
  TCurve curve;
  const int first = samples.First;
  const int length = mol.UpperLength();
  if (first >= length) {
    // With no samples the value is read straight from the document.
    const float value = samples.Count() > 0 ? samples.Upper[0] : mol.UpperProfileAt(first, samples.Kind);
    curve.Start = {15, range.Y(value)};
  } else {
    curve.Start = {(length - first + 1) * kBaseWidth + 5, range.Y(mol.UpperProfileAt(length, samples.Kind))};
  }
  for (int k = 0; k < samples.Count(); ++k) {
    if (first + k < length) continue;
    curve.Points.push_back({PointX(k + 1), range.Y(samples.Upper[static_cast<std::size_t>(k)])});
  }
  return curve;
}

// Lower values end at SeqLength - LowerLength, the last base where a lower primer fits; the loop
// stops there. Example: 100 bases and a 20-base lower primer give points through base 80.
TCurve LowerCurve(TPrimerMolInfo& mol, const TProfileSamples& samples, const TGraphRange& range) {
  TCurve curve;
  const int first = samples.First;
  const float startValue = samples.Count() > 0 ? samples.Lower[0] : mol.LowerProfileAt(first, samples.Kind);
  curve.Start = {15, range.Y(startValue)};
  const int lastFitting = mol.SeqLength() - mol.LowerLength();
  for (int k = 0; k < samples.Count(); ++k) {
    if (first + k > lastFitting) break;
    curve.Points.push_back({PointX(k + 1), range.Y(samples.Lower[static_cast<std::size_t>(k)])});
  }
  return curve;
}

// Example: "30" in column 10 gives floor((10 - 1) × 8) + 4 = 76.
int RulerNumberX(int column, int digits) {
  return static_cast<int>(std::floor((column - digits / 2.0) * kBaseWidth)) + 4;
}

// Rows start blank, one character per visible column, with a bullet every 5th base and a number
// every 10th. With a product, example upper 11..15 and lower 21..25: the upper row shows bases
// 11..15, '-' at 16..24 and '>' at 25; the lower row shows '<' at 11, '-' at 12..20 and the
// complement at 21..25. Where the primers overlap, later writes win. Without a product, a primer's
// bases show only when its position is at least 1.
TStripRows ComputeStripRows(const TPrimerMolInfo& mol, int first, int last, int selStart, int selLength) {
  TStripRows rows;
  rows.First = std::max(first, 1);
  const int end = std::min(last, mol.SeqLength());
  const int count = std::max(0, end - rows.First + 1);
  const auto size = static_cast<std::size_t>(count);
  rows.Upper.assign(size, ' ');
  rows.Sequence.assign(size, ' ');
  rows.Complement.assign(size, ' ');
  rows.Lower.assign(size, ' ');
  rows.Bullets.assign(size, ' ');
  rows.Highlight.assign(size, false);

  const std::string& sequence = mol.Sequence();
  const std::string& complement = mol.Complement();
  const int upperPos = mol.UpperPos();
  const int upperEnd = upperPos + mol.UpperLength() - 1;
  const int lowerPos = mol.LowerPos();
  const int lowerEnd = lowerPos + mol.LowerLength() - 1;
  const bool product = !mol.UpperPrimer().empty() && !mol.LowerPrimer().empty() && upperPos >= 0 &&
                       lowerPos >= 0 && mol.ProductLength() > 0;
  const bool highlight = selStart > 0 && selLength > 0;

  for (int k = 0; k < count; ++k) {
    const int n = rows.First + k;
    const int column = k + 1;
    const auto at = static_cast<std::size_t>(k);
    // n - 1 turns the 1-based base number into a string index.
    const auto base = static_cast<std::size_t>(n - 1);
    if (n % 5 == 0) rows.Bullets[at] = kBullet;
    if (n % 10 == 0) {
      std::string text = std::to_string(n);
      rows.Numbers.push_back({RulerNumberX(column, static_cast<int>(text.size())), std::move(text)});
    }
    rows.Sequence[at] = sequence[base];
    rows.Complement[at] = complement[base];
    rows.Highlight[at] = highlight && n >= selStart && n <= selStart + selLength - 1;

    const bool inUpper = n >= upperPos && n <= upperEnd;
    const bool inLower = n >= lowerPos && n <= lowerEnd;
    if (product) {
      if (inUpper) rows.Upper[at] = sequence[base];
      if (n == lowerEnd) {
        rows.Upper[at] = '>';
      } else if (n >= lowerPos && n < lowerEnd) {
        rows.Upper[at] = '-';
      }
      if (inLower) rows.Lower[at] = complement[base];
      if (n == upperPos) {
        rows.Lower[at] = '<';
      } else if (n > upperPos && n <= upperEnd) {
        rows.Lower[at] = '-';
      }
      if (n > upperEnd && n < lowerPos) {
        rows.Upper[at] = '-';
        rows.Lower[at] = '-';
      }
    } else {
      if (upperPos >= 1 && inUpper) rows.Upper[at] = sequence[base];
      if (lowerPos >= 1 && inLower) rows.Lower[at] = complement[base];
    }
  }
  return rows;
}

// q is pixels per base over the width less a 10-pixel margin each side, and base p maps to trunc(p
// × q + 10). Example: width 520 and 1000 bases give q = 0.5, so base 200 sits at x = 110. Bars are
// at least 5 pixels wide. The upper barb rises from the upper bar's right end, the lower barb
// falls from the lower bar's left end, and the product runs from the upper bar's start to the
// lower bar's end.
TOverview ComputeOverview(const TPrimerMolInfo& mol, int width, int first, int last, int selStart,
                          int selLength) {
  const int seqLength = mol.SeqLength();
  const double q = seqLength > 0 ? (width - 20.0) / seqLength : 0.0;
  const auto at = [q](double p) { return ToPixel(std::trunc(p * q + 10)); };
  const double upperWidth = std::max(5.0, mol.UpperLength() * q);
  const double lowerWidth = std::max(5.0, mol.LowerLength() * q);
  const int upperPos = mol.UpperPos();
  const int lowerPos = mol.LowerPos();

  TOverview overview;
  if (selStart > 0 && selLength > 0) {
    overview.Selection = TRect{at(selStart), 6, at(selStart + selLength), 21};
  }
  overview.Scale = {{10, 13}, {width - 10, 13}};
  overview.LeftTick = {{10, 10}, {10, 16}};
  overview.RightTick = {{width - 10, 10}, {width - 10, 16}};
  // The bar widths are added in pixels, so a short primer still shows.
  const int lowerBarEnd = ToPixel(std::trunc(lowerPos * q + 10 + lowerWidth));
  const int upperBarEnd = ToPixel(std::trunc(upperPos * q + 10 + upperWidth));
  if (lowerPos > 0 && upperPos > 0 && mol.ProductLength() > 0) {
    overview.Product = TRect{at(upperPos), 12, lowerBarEnd, 15};
  }
  if (upperPos > 0) {
    overview.UpperBar = TRect{at(upperPos), 9, upperBarEnd, 11};
    overview.UpperBarb =
        TLine{{upperBarEnd, 10}, {ToPixel(std::trunc(upperPos * q + 10 + upperWidth - 4)), 6}};
  }
  if (lowerPos > 0) {
    overview.LowerBar = TRect{at(lowerPos), 16, lowerBarEnd, 18};
    overview.LowerBarb = TLine{{at(lowerPos), 17}, {ToPixel(std::trunc(lowerPos * q + 10 + 4)), 21}};
  }
  const int bottom = kRulerHeight - 1;
  // The brackets run along the bottom from each outer edge to the first and last visible base,
  // then up to y = 1.
  overview.LeftBracketBottom = {{1, bottom}, {at(first), bottom}};
  overview.LeftBracketUp = {{at(first), bottom}, {at(first), 1}};
  overview.RightBracketBottom = {{width, bottom}, {at(last), bottom}};
  overview.RightBracketUp = {{at(last), bottom}, {at(last), 1}};
  return overview;
}

// Maps x to a base, then subtracts half of (width - 20) / 8. Example: width 420, 800 bases and x =
// 110 give 100 × 2.0 - 25 = 175.
std::optional<int> RulerScrollPosition(int x, int width, int seqLength) {
  if (width - 20 <= 0 || seqLength <= 0) return std::nullopt;
  // The quotient is kept in single precision, as the view has always centred with it.
  const float basesPerPixel = static_cast<float>(seqLength) / static_cast<float>(width - 20);
  const double position = (x - 10) * static_cast<double>(basesPerPixel) - (width - 20) / 8.0 / 2.0;
  return ToPixel(std::trunc(position));
}

// Snaps x down to its 8-pixel column and adds 4, the column's middle. Column 1 is
// firstVisibleBase. Example: x = 37 with first 100 gives MouseX 36 and base 4 + 99 = 103.
std::optional<TMouseColumn> TrackColumn(int x, int stripWidth, int firstVisibleBase) {
  if (!(x > kBaseWidth && x < stripWidth - kBaseWidth)) return std::nullopt;
  TMouseColumn column;
  column.MouseX = x / kBaseWidth * kBaseWidth + 4;
  column.MouseBase = column.MouseX / kBaseWidth + firstVisibleBase - 1;
  return column;
}

// Rounds once, in scaled integers, with llround (half away from zero), and zero-pads the fraction
// to `decimals` digits. The sign is written separately, so -0.25 with 1 decimal becomes -3 tenths,
// "-0.3"; 2.5 with 2 decimals gives "2.50".
std::string FormatFixed(double value, int decimals, char decimalSeparator) {
  long long scale = 1;
  for (int k = 0; k < decimals; ++k) scale *= 10;
  const long long rounded = std::llround(value * static_cast<double>(scale));
  const long long magnitude = std::llabs(rounded);
  std::string text = rounded < 0 ? "-" : "";
  text += std::to_string(magnitude / scale);
  if (decimals > 0) {
    std::string fraction = std::to_string(magnitude % scale);
    text += decimalSeparator;
    text += std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
  }
  return text;
}

std::string MouseHint(TPrimerMolInfo& mol, int mouseBase, char decimalSeparator) {
  const bool tm = mol.GraphMethod() == TGraphMethod::MeltingTemp;
  const std::string kind = tm ? " Tm: " : " dG: ";
  const std::string unit = tm ? " \xBA"
                                "C"
                              : " kcal/mol";
  std::string upper = "Upper" + kind;
  // Bases before UpperLength or after SeqLength - LowerLength have no value, matching where the
  // curves stop, and show '-'.
  if (mouseBase < mol.UpperLength()) {
    upper += "-";
  } else {
    upper += FormatFixed(mol.UpperProfileAt(mouseBase, mol.GraphMethod()), 1, decimalSeparator) + unit;
  }
  std::string lower = "Lower" + kind;
  if (mouseBase > mol.SeqLength() - mol.LowerLength()) {
    lower += "-";
  } else {
    lower += FormatFixed(mol.LowerProfileAt(mouseBase, mol.GraphMethod()), 1, decimalSeparator) + unit;
  }
  return "Position: " + std::to_string(mouseBase) + "\r\n" + upper + "\r\n" + lower;
}

// Example: start 10 and length 5 (10..14); mouse 7 gives start 7, length 8 (7..14); mouse 20 gives
// start 10, length 11 (10..20).
TSelection ExtendSelection(TSelection current, int mouseBase) {
  if (mouseBase <= current.Start) return {mouseBase, current.Start - mouseBase + current.Length};
  return {current.Start, mouseBase - current.Start + 1};
}

}  // namespace vardelo::graph
