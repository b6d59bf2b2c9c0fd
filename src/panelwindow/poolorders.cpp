/*
 * Lists the oligos to order for one pool and derives the order file's name from that pool's name.
 */
#include "panelwindow/poolorders.h"

#include <cctype>

namespace vardelo {

std::vector<TOrderOligo> PoolOrderOligos(const TPrimerSet& set, int pool) {
  std::vector<TOrderOligo> oligos;
  for (const TSetPair& pair : set.pairs) {
    if (pair.pool != pool) continue;
    for (const TSetPrimer& primer : pair.primers) oligos.push_back({primer.name, primer.sequence});
  }
  return oligos;
}

std::string PoolOrderFileName(const TPrimerSet& set, int pool) {
  std::string name = set.PoolName(pool);
  for (char& c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Each char is cast to unsigned char first, because isalnum on a negative char is undefined;
    // for example, "A/B 1" becomes "A_B_1".
    if (!std::isalnum(byte) && c != '-' && c != '_' && c != '.') c = '_';
  }
  // A name of dots alone would leave the folder.
  if (name.find_first_not_of('.') == std::string::npos) name = std::to_string(pool);
  return "pool_" + name + ".csv";
}

}  // namespace vardelo
