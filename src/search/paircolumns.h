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
  Products,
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
  // Shown only for pairs checked against a genome.
  bool Specificity = false;
};

inline constexpr std::array<TPairColumnInfo, 11> kPairColumns{{
    {TPairColumn::Index, "Index", 60, TColumnAlignment::Left, std::nullopt, false, "  ", "", false},
    {TPairColumn::UpperSequence, "Upper primer 5' --> 3'", 200, TColumnAlignment::Left,
     TPairSortKey::psUpperPosition, true, "", "", false},
    {TPairColumn::UpperPosition, "Pos", 60, TColumnAlignment::Left, TPairSortKey::psUpperPosition, false, "",
     "", false},
    {TPairColumn::UpperLength, "Length", 60, TColumnAlignment::Left, TPairSortKey::psUpperLength, false, "",
     "", false},
    {TPairColumn::LowerSequence, "Lower primer 5' --> 3'", 200, TColumnAlignment::Right,
     TPairSortKey::psLowerPosition, true, "", "", false},
    {TPairColumn::LowerPosition, "Pos", 60, TColumnAlignment::Right, TPairSortKey::psLowerPosition, false, "",
     "", false},
    {TPairColumn::LowerLength, "Length", 60, TColumnAlignment::Right, TPairSortKey::psLowerLength, false, "",
     "", false},
    {TPairColumn::TmDifference, "Tm diff", 70, TColumnAlignment::Center, TPairSortKey::psTmDifference, false,
     "",
     " \xB0"
     "C",
     false},
    {TPairColumn::GCDifference, "GC% diff", 80, TColumnAlignment::Center, TPairSortKey::psGCDifference, false,
     "", " %", false},
    {TPairColumn::ProductLength, "PCR length", 95, TColumnAlignment::Right, TPairSortKey::psProductLength,
     false, "", "", false},
    {TPairColumn::Products, "Products", 80, TColumnAlignment::Right, std::nullopt, false, "", "", true},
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

// Whether the pair list shows `column`; `checked`: its pairs were checked against a genome.
constexpr bool PairColumnShown(const TPairColumnInfo& column, bool checked) {
  return checked || !column.Specificity;
}

// A custom fixed primer: typed by the user, not placed on the sequence.
bool IsCustomPrimer(const TPairedPrimer& primer);

// The cell's text without prefix or unit: positions as the list shows them (a lower primer by its 5'
// end), "N/A" where a custom primer has none, differences with one decimal and `decimalSeparator`,
// products empty for a pair that was not checked.
std::string PairCellText(const TPrimerPair& pair, TPairColumn column, char decimalSeparator = '.');

}  // namespace vardelo
