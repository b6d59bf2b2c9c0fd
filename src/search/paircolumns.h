#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "search/primerpair.h"

namespace vardelo {

// The pair list's columns, left to right: the key of kPairColumns.
enum class TPairColumn : std::uint8_t {
  Index,
  UpperSequence,
  UpperPosition,
  UpperLength,
  LowerSequence,
  LowerPosition,
  LowerLength,
  TmDifference,
  GCDifference,
  ProductLength,
};

enum class TColumnAlignment : std::uint8_t { Left, Center, Right };

struct TPairColumnInfo {
  TPairColumn Id;
  std::string_view Caption;
  int Width;  // pixels in the list view
  TColumnAlignment Alignment;
  std::optional<TPairSortKey> SortKey;  // none: a click only redraws
  bool Sequence;                        // left-aligned on the terminal, where numbers are right-aligned
  // Around the cell text in the list view (Latin-1).
  std::string_view ListPrefix;
  std::string_view ListUnit;
};

inline constexpr std::array<TPairColumnInfo, 10> kPairColumns{{
    {TPairColumn::Index, "Index", 60, TColumnAlignment::Left, std::nullopt, false, "  ", ""},
    {TPairColumn::UpperSequence, "Upper primer 5' --> 3'", 200, TColumnAlignment::Left,
     TPairSortKey::psUpperPosition, true, "", ""},
    {TPairColumn::UpperPosition, "Pos", 60, TColumnAlignment::Left, TPairSortKey::psUpperPosition, false, "",
     ""},
    {TPairColumn::UpperLength, "Length", 60, TColumnAlignment::Left, TPairSortKey::psUpperLength, false, "",
     ""},
    {TPairColumn::LowerSequence, "Lower primer 5' --> 3'", 200, TColumnAlignment::Right,
     TPairSortKey::psLowerPosition, true, "", ""},
    {TPairColumn::LowerPosition, "Pos", 60, TColumnAlignment::Right, TPairSortKey::psLowerPosition, false, "",
     ""},
    {TPairColumn::LowerLength, "Length", 60, TColumnAlignment::Right, TPairSortKey::psLowerLength, false, "",
     ""},
    {TPairColumn::TmDifference, "Tm diff", 70, TColumnAlignment::Center, TPairSortKey::psTmDifference, false,
     "",
     " \xB0"
     "C"},
    {TPairColumn::GCDifference, "GC% diff", 80, TColumnAlignment::Center, TPairSortKey::psGCDifference, false,
     "", " %"},
    {TPairColumn::ProductLength, "PCR length", 95, TColumnAlignment::Right, TPairSortKey::psProductLength,
     false, "", ""},
}};

namespace paircolumns {
constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < kPairColumns.size(); ++i) {
    if (static_cast<std::size_t>(kPairColumns[i].Id) != i) return false;
  }
  return true;
}
}  // namespace paircolumns
static_assert(paircolumns::RowsInOrder(), "kPairColumns rows must follow TPairColumn");

constexpr const TPairColumnInfo& PairColumn(TPairColumn id) {
  return kPairColumns[static_cast<std::size_t>(id)];
}

// A custom fixed primer: typed by the user, not placed on the sequence.
bool IsCustomPrimer(const TPairedPrimer& primer);

// The cell's text without prefix or unit: positions as the list shows them (a lower primer by its 5'
// end), "N/A" where a custom primer has none, differences with one decimal and `decimalSeparator`.
std::string PairCellText(const TPrimerPair& pair, TPairColumn column, char decimalSeparator = '.');

}  // namespace vardelo
