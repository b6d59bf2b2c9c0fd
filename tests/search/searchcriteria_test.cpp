#include "search/searchcriteria.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vardelo {
namespace {

// A counter the merge of the threads' pair counters forgets goes missing only with two threads and a
// large pair phase.
TEST(SearchCriteria, MergeAddsEveryCounterOnce) {
  TSearchCounters a;
  TSearchCounters b;
  std::int64_t value = 1;
  for (std::int64_t TSearchCounters::*counter :
       {&TSearchCounters::TotalTheoretical, &TSearchCounters::TotalActual, &TSearchCounters::Accepted}) {
    a.*counter = value++;
    b.*counter = 100 * value++;
  }
  for (const TCriterionRow& row : kSearchCriteria) {
    if (row.Counter == nullptr || a.*row.Counter != 0) continue;
    a.*row.Counter = value++;
    b.*row.Counter = 100 * value++;
  }
  TSearchCounters sum = a;
  sum += b;
  for (const TCriterionRow& row : kSearchCriteria) {
    if (row.Counter == nullptr) continue;
    EXPECT_EQ(sum.*row.Counter, a.*row.Counter + b.*row.Counter) << row.JsonKey;
  }
  EXPECT_EQ(sum.TotalActual, a.TotalActual + b.TotalActual);
  EXPECT_EQ(sum.Accepted, a.Accepted + b.Accepted);
}

// Two criteria of one phase under one JSON key would overwrite each other in `search --json`.
TEST(SearchCriteria, KeysAndLabelsAreUniquePerPhase) {
  for (const bool pairs : {false, true}) {
    std::set<std::string> keys;
    std::set<std::string> labels;
    ForEachCounted(pairs, [&](const TCriterionRow& row) {
      EXPECT_TRUE(keys.emplace(row.JsonKey).second) << row.JsonKey;
      EXPECT_TRUE(labels.emplace(row.Label).second) << row.Label;
    });
  }
}

}  // namespace
}  // namespace vardelo
