#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "insilico/insilicopcr.h"

namespace vardelo {

// Two primers of a set that go into one tube, and the product they were designed for.
struct TTube {
  std::uint32_t Upper = 0;  // index in the primer set; reads rightwards on the designed product
  std::uint32_t Lower = 0;
  std::int64_t OwnLength = -1;  // bp of the designed product; -1 when it is not known
};

// What one tube amplifies from the genome.
struct TTubeProducts {
  std::int64_t Products = 0;  // every product, the designed one included
  bool Own = false;           // the designed product is among them (counted once)
  bool Capped = false;        // a primer went past the site cap: the products are not all known

  // Nothing but the designed product: a genome without the target is specific too. A primer that
  // binds the genome past the site cap never is.
  bool Specific() const { return !Capped && Products == (Own ? 1 : 0); }
};

// Whether `product` is the tube's designed one: the upper primer forward, the lower one reverse, no
// mismatch at either site and, when the tube knows it, the designed length.
bool IsOwnProduct(const TProduct& product, const TTube& tube);

// The tally of `products`, the products of this tube alone (as RunInSilicoPcr gives them for its two
// primers).
TTubeProducts CountTubeProducts(const std::vector<TProduct>& products, const TTube& tube);

struct TTubeCheck {
  std::vector<TTubeProducts> Tubes;  // by the index of `tubes`
  TGenomePass Pass;
};

// One pass over the genome for every tube at once; a tube's products are those its own two primers
// make, as if each tube were run alone. Throws as RunInSilicoPcr does.
TTubeCheck CheckTubes(const std::string& genomePath, const std::vector<TInSilicoPrimer>& primers,
                      const std::vector<TTube>& tubes, const TBindingRules& rules,
                      const TTmConditions& conditions, TInSilicoObserver* observer = nullptr,
                      const std::atomic<bool>* stop = nullptr);

}  // namespace vardelo
