#include "search/primerpairlist.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vardelo {

TPairedPrimer TPairedPrimer::FromRecord(const TPrimerRecord& record) {
  return {record.fixed,  record.sequence, record.reversed, record.position,
          record.length, record.tm,       record.gc};
}

namespace {

// The compared value of a key; integers and singles both convert to double exactly.
double KeyValue(const TPrimerPair& pair, TPairSortKey key) {
  switch (key) {
    case TPairSortKey::psTmDifference:
      return pair.tmDifference;
    case TPairSortKey::psGCDifference:
      return pair.gcDifference;
    case TPairSortKey::psProductLength:
      return pair.productLength;
    case TPairSortKey::psUpperPosition:
      return pair.upper.position;
    case TPairSortKey::psLowerPosition:
      return static_cast<double>(pair.lower.position) + pair.lower.length - 1;
    case TPairSortKey::psUpperLength:
      return pair.upper.length;
    case TPairSortKey::psLowerLength:
      return pair.lower.length;
  }
  return 0;
}

// A NaN would break the sort's ordering; it sorts as the lowest value.
double SortValue(const TPrimerPair& pair, TPairSortKey key) {
  const double value = KeyValue(pair, key);
  return std::isnan(value) ? -std::numeric_limits<double>::infinity() : value;
}

}  // namespace

void TPrimerPairList::Clear() {
  const std::lock_guard lock(m_mutex);
  m_pairs.clear();
  m_count.store(0, std::memory_order_release);
}

void TPrimerPairList::DeletePair(std::int64_t index) {
  const std::lock_guard lock(m_mutex);
  if (index < 0 || index >= static_cast<std::int64_t>(m_pairs.size())) return;
  m_pairs.erase(m_pairs.begin() + index);
  m_count.store(static_cast<std::int64_t>(m_pairs.size()), std::memory_order_release);
}

void TPrimerPairList::SortPairs(TPairSortKey key) {
  const std::lock_guard lock(m_mutex);
  const bool ascending = m_ascending;
  std::sort(m_pairs.begin(), m_pairs.end(), [key, ascending](const auto& a, const auto& b) {
    const double x = SortValue(*a, key);
    const double y = SortValue(*b, key);
    return ascending ? x < y : y < x;
  });
  m_ascending = !m_ascending;
}

std::int32_t TPrimerPairList::Append(std::unique_ptr<TPrimerPair> pair) {
  const std::lock_guard lock(m_mutex);
  const auto serial = static_cast<std::int32_t>(m_pairs.size());
  pair->serial = serial;
  m_pairs.push_back(std::move(pair));
  m_count.store(static_cast<std::int64_t>(m_pairs.size()), std::memory_order_release);
  return serial;
}

const TPrimerPair* TPrimerPairList::Pair(std::int64_t index) const {
  const std::lock_guard lock(m_mutex);
  if (index < 0 || index >= static_cast<std::int64_t>(m_pairs.size())) return nullptr;
  return m_pairs[index].get();
}

}  // namespace vardelo
