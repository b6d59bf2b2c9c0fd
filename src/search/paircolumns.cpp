#include "search/paircolumns.h"

#include "settings/profilevalues.h"

namespace vardelo {

namespace {

std::string Position(std::int32_t position) {
  return position == -1 ? std::string("N/A") : std::to_string(position);
}

}  // namespace

bool IsCustomPrimer(const TPairedPrimer& primer) { return primer.fixed && primer.position == -1; }

std::string PairCellText(const TPrimerPair& pair, TPairColumn column, char decimalSeparator) {
  switch (column) {
    case TPairColumn::Index:
      return std::to_string(std::int64_t{pair.serial} + 1);
    case TPairColumn::UpperSequence:
      return pair.upper.sequence;
    case TPairColumn::UpperPosition:
      return Position(pair.upper.position);
    case TPairColumn::UpperLength:
      return std::to_string(pair.upper.length);
    case TPairColumn::LowerSequence:
      return pair.lower.reversed;
    case TPairColumn::LowerPosition:
      return Position(pair.lower.position == -1 ? -1 : pair.lower.position + pair.lower.length - 1);
    case TPairColumn::LowerLength:
      return std::to_string(pair.lower.length);
    case TPairColumn::TmDifference:
      return FormatFixed(pair.tmDifference, 1, decimalSeparator);
    case TPairColumn::GCDifference:
      return FormatFixed(pair.gcDifference, 1, decimalSeparator);
    case TPairColumn::ProductLength:
      // Exactly one custom half: the product has no length on the sequence.
      return IsCustomPrimer(pair.upper) != IsCustomPrimer(pair.lower) ? std::string("N/A")
                                                                      : std::to_string(pair.productLength);
    case TPairColumn::Products:
      return pair.products < 0 ? std::string() : std::to_string(pair.products);
  }
  return {};
}

}  // namespace vardelo
