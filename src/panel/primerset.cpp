#include "panel/primerset.h"

namespace vardelo {

std::size_t TPrimerSet::PrimerCount() const {
  std::size_t count = 0;
  for (const TSetPair& pair : pairs) count += pair.primers.size();
  return count;
}

void TPrimerSet::NumberPools(int count) {
  poolNames.clear();
  for (int p = 1; p <= count; ++p) poolNames.push_back(std::to_string(p));
}

std::string TPrimerSet::PoolName(int pool) const {
  if (pool >= 1 && std::size_t(pool) <= poolNames.size()) return poolNames[std::size_t(pool - 1)];
  return pool >= 1 ? std::to_string(pool) : std::string{};
}

int TPrimerSet::FindPair(const std::string& name) const {
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i].name == name) return int(i);
  }
  return -1;
}

}  // namespace vardelo
