#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/analysismethods.h"

namespace vardelo {

class TPrimerMolInfo;

// Where everything on the Graph page goes, and the values behind it. No widget here: the painter
// draws what these functions compute, and tests check them directly.
namespace graph {

inline constexpr int kBaseWidth = 8;
inline constexpr int kStripHeight = 85;
inline constexpr int kRulerHeight = 25;
inline constexpr int kLeftAxisWidth = 21;
inline constexpr int kRightAxisWidth = 20;
// Height of one text row of the strip; its rows start 15 pixels apart.
inline constexpr int kRowHeight = 15;
// The strip's rows (tops of their text cells).
inline constexpr int kUpperRowY = 5;
inline constexpr int kSequenceRowY = 20;
inline constexpr int kComplementRowY = 35;
inline constexpr int kLowerRowY = 50;
inline constexpr int kBulletRowY = kStripHeight - 24;
inline constexpr int kNumberRowY = kStripHeight - 15;
// The strip's bullet, 0x95 of the single-byte character set.
inline constexpr char kBullet = '\x95';
// Value the document gives where no primer fits.
inline constexpr float kMissing = -1.0F;

// Left edge of column c (c = 1 for FirstVisibleBase), and its data point.
constexpr int ColumnX(int column) { return kBaseWidth * column; }
constexpr int PointX(int column) { return kBaseWidth * column + 5; }

// GraphTop, GraphBottom and GraphScale of a graph H pixels high.
struct TGraphRange {
  double Top = 70;
  double Bottom = 55;
  double Scale = 1;
  int Height = 0;

  double Span() const { return Top - Bottom; }
  // floor(H - (v - Bottom) * Scale).
  int Y(double value) const;
  // trunc(H - Scale * f * R): the grid line and axis label at fraction f of the range.
  int GridY(double fraction) const;
};

// The range over the visible bases' values (upper[k] and lower[k] belong to the same base; -1 where
// no primer fits). Tm starts at 55..70 and only values above 10 lower the bottom; dG starts at
// -40..-36 and only values below -1 raise the top. A height of 0 or a zero range gives scale 0.
TGraphRange ComputeGraphRange(TGraphMethod kind, std::span<const float> upper, std::span<const float> lower,
                              int height);

// The profile values of the visible bases first..last (clamped to the sequence), each read once.
struct TProfileSamples {
  int First = 1;
  TGraphMethod Kind = TGraphMethod::MeltingTemp;
  std::vector<float> Upper;
  std::vector<float> Lower;
  int Count() const { return static_cast<int>(Upper.size()); }
};
TProfileSamples SampleProfiles(TPrimerMolInfo& mol, int first, int last);

struct TPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPoint&) const = default;
};

// A profile curve: where the pen starts and the data points it runs through.
struct TCurve {
  TPoint Start;
  std::vector<TPoint> Points;
};
// Points for every visible base i >= UpperLength; before the first fitting base the pen starts at
// the column of base UpperLength.
TCurve UpperCurve(TPrimerMolInfo& mol, const TProfileSamples& samples, const TGraphRange& range);
// Points for every visible base i <= SeqLength - LowerLength; the pen starts at x = 15.
TCurve LowerCurve(TPrimerMolInfo& mol, const TProfileSamples& samples, const TGraphRange& range);

// A ruler number on the strip: its text and the left edge of its first character.
struct TRulerNumber {
  int X = 0;
  std::string Text;
};
// floor((column - digits / 2) * 8) + 4: the number centred on its column.
int RulerNumberX(int column, int digits);

// The text rows of the strip, one character per visible column (index c - 1), blanks where nothing
// is drawn; `Highlight` marks the columns of the highlighted range.
struct TStripRows {
  int First = 1;
  std::string Upper;
  std::string Sequence;
  std::string Complement;
  std::string Lower;
  std::string Bullets;
  std::vector<bool> Highlight;
  std::vector<TRulerNumber> Numbers;
};
TStripRows ComputeStripRows(const TPrimerMolInfo& mol, int first, int last, int selStart, int selLength);

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;   // exclusive
  int Bottom = 0;  // exclusive
  bool operator==(const TRect&) const = default;
};
struct TLine {
  TPoint From;
  TPoint To;
  bool operator==(const TLine&) const = default;
};

// The overview ruler of the whole sequence, W pixels wide.
struct TOverview {
  std::optional<TRect> Selection;
  TLine Scale;
  TLine LeftTick;
  TLine RightTick;
  std::optional<TRect> Product;
  std::optional<TRect> UpperBar;
  std::optional<TLine> UpperBarb;
  std::optional<TRect> LowerBar;
  std::optional<TLine> LowerBarb;
  // The visible window: bottom line, then the line up, for each side.
  TLine LeftBracketBottom;
  TLine LeftBracketUp;
  TLine RightBracketBottom;
  TLine RightBracketUp;
};
TOverview ComputeOverview(const TPrimerMolInfo& mol, int width, int first, int last, int selStart,
                          int selLength);

// The scroll position a press at x on the ruler W pixels wide asks for (centring the view on it);
// nullopt when the ruler is too narrow to map.
std::optional<int> RulerScrollPosition(int x, int width, int seqLength);

// The mouse snapped to its base column.
struct TMouseColumn {
  int MouseX = 0;
  int MouseBase = 0;
};
// Only for 8 < x < stripWidth - 8; nullopt elsewhere (nothing changes there).
std::optional<TMouseColumn> TrackColumn(int x, int stripWidth, int firstVisibleBase);

// The hint at `mouseBase`: position, upper and lower value, lines ending CR LF, values "0.0" with
// `decimalSeparator`; Latin-1 bytes (the degree sign is 0xBA).
std::string MouseHint(TPrimerMolInfo& mol, int mouseBase, char decimalSeparator);

// `value` rounded half away from zero to `decimals` places, with `decimalSeparator`.
std::string FormatFixed(double value, int decimals, char decimalSeparator);

// The highlighted range after the mouse reached `mouseBase`: it grows to the left keeping its right
// end, or runs from its start to the mouse.
struct TSelection {
  int Start = 0;
  int Length = 0;
  bool operator==(const TSelection&) const = default;
};
TSelection ExtendSelection(TSelection current, int mouseBase);

}  // namespace graph
}  // namespace vardelo
