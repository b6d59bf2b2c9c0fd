#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "search/primerpair.h"

namespace vardelo {

// The accepted pairs of a document window. It owns its pairs. A running search appends from its own
// thread while the window may ask for Count() or a pair; the other operations belong to the window's
// thread and must wait until the search has ended.
class TPrimerPairList final {
 public:
  TPrimerPairList() = default;
  TPrimerPairList(const TPrimerPairList&) = delete;
  TPrimerPairList& operator=(const TPrimerPairList&) = delete;

  // Frees every pair. The sort direction is kept.
  void Clear();
  // Removes the pair at `index`; an index outside the list is ignored.
  void DeletePair(std::int64_t index);
  // Sorts by `key` in the direction the flag names (descending first), then flips the flag.
  void SortPairs(TPairSortKey key);
  // Takes ownership and sets the pair's serial to the count before the append; returns that serial.
  std::int32_t Append(std::unique_ptr<TPrimerPair> pair);

  std::int64_t Count() const { return m_count.load(std::memory_order_acquire); }
  // The pair at `index`, nullptr outside the list. Valid until the pair is deleted or the list cleared.
  const TPrimerPair* Pair(std::int64_t index) const;
  // True when the next SortPairs runs ascending.
  bool NextSortAscending() const { return m_ascending; }

 private:
  mutable std::mutex m_mutex;
  std::vector<std::unique_ptr<TPrimerPair>> m_pairs;
  std::atomic<std::int64_t> m_count{0};
  bool m_ascending = false;
};

}  // namespace vardelo
