#pragma once

#include <cstddef>

namespace vardelo {

// A table keyed by an enum class holds one row per value, in the enum's order, so that a value
// indexes its row: true when row i's `key` member is the value i.
template <class Rows, class Row, class Key>
constexpr bool RowsFollowEnum(const Rows& rows, Key Row::*key) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (static_cast<std::size_t>(rows[i].*key) != i) return false;
  }
  return true;
}

}  // namespace vardelo
