/*
 * Tests that TTmCache returns each Tm bit for bit as PrimerTmBy or TmNN compute it. This holds for
 * every start and length on forward and reversed strands, under sixteen mixes of concentrations
 * and salt model, with the search's request order and random order. A SantaLucia search must also
 * keep exactly the pairs that filtering an unfiltered search by TmSantaLucia keeps.
 */
#include "search/tmcache.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/nucleotides.h"
#include "core/thermodynamics.h"
#include "core/tmsantalucia.h"
#include "searchtestsupport.h"

namespace vardelo {
namespace {

// Every Tm must be the method's own to the bit, in the search's order of requests (start ascending,
// length ascending) and out of it: catches a pair summed in another order, a chain reused for the
// wrong 5' end, a stale ring slot, pairs across masked letters, and constants evaluated differently.
void ExpectBitIdentical(TTmMethod method) {
  std::mt19937 random(20240613);
  // Round % 4 picks the monovalent and DNA pair and round / 4 the divalent pair, so the 16 rounds
  // meet each combination once. Round 6, for example, has Na 1000, DNA 250, Mg 0, dNTP 0 and
  // SantaLucia1998 (even round).
  const int concentrations[][2] = {{50, 50}, {1, 1}, {1000, 250}, {120, 3}};
  const double divalent[][2] = {{1.5, 0.6}, {0, 0}, {10, 0.2}, {0.5, 2}};
  for (int round = 0; round < 16; ++round) {
    // Self-complementary stretches are frequent in a two-letter strand.
    const char* alphabet = round % 5 == 4 ? "ATATATATATATATAT" : "ACGTACGTACGTACGN";
    // Strands run from 60 to 225 bases, with the longest primer 3 to 11 bases.
    std::string strand(std::size_t(60 + round * 11), 'A');
    for (char& c : strand) c = alphabet[random() % 16];
    const int longest = 3 + round % 9;
    TTmConditions conditions;
    conditions.NaConc = concentrations[round % 4][0];
    conditions.DNAConc = concentrations[round % 4][1];
    conditions.MgConc = divalent[round / 4][0];
    conditions.DNTPConc = divalent[round / 4][1];
    conditions.SaltModel = round % 2 == 0 ? TSaltModel::SantaLucia1998 : TSaltModel::Owczarzy2008;
    for (const bool reversed : {false, true}) {
      TTmCache cache;
      cache.Reset(strand, reversed, longest, method, conditions);
      const auto check = [&](std::int64_t start, int length) {
        std::string primer = strand.substr(std::size_t(start), std::size_t(length));
        if (reversed) primer = Reverse(primer);
        // Comparing bit patterns rejects results that are equal but computed another way (0
        // against -0) and accepts matching NaNs, which `==` would not.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(cache.Tm(start, length)),
                  std::bit_cast<std::uint32_t>(PrimerTmBy(method, primer, conditions)))
            << primer << (reversed ? " reversed" : "");
      };
      const auto size = static_cast<std::int64_t>(strand.size());
      // Start ascending, then length ascending, the order the search asks in; the probes below
      // then jump around at random.
      for (std::int64_t start = 0; start < size; ++start) {
        for (int length = 1; length <= longest && start + length <= size; ++length) check(start, length);
      }
      for (int probe = 0; probe < 300; ++probe) {
        // Lengths from 1 to `longest`, and starts from 0 to size-length, so every probe stays
        // inside the strand.
        const int length = 1 + int(random() % std::uint32_t(longest));
        check(std::int64_t(random() % std::uint64_t(size - length + 1)), length);
      }
    }
  }
}

TEST(TmCache, BitIdenticalToTmNN) { ExpectBitIdentical(TTmMethod::NearestNeighbour); }

TEST(TmCache, BitIdenticalToTmSantaLucia) { ExpectBitIdentical(TTmMethod::SantaLucia); }

// The concentrations-only reset is the nearest-neighbour method's.
TEST(TmCache, ConcentrationsSelectTmNN) {
  const std::string strand = "GATTACAGATTACAGGCCTAGGT";
  TTmCache cache;
  // The two-number Reset takes the concentrations 80 and 300 that TmNN receives below.
  cache.Reset(strand, false, 22, 80, 300);
  EXPECT_EQ(cache.Tm(1, 20), TmNN(strand.substr(1, 20), 80, 300));
}

// A pair by placement alone; the defaulted `==` lets two vectors of them be compared in order.
struct TPlacedPair {
  std::int32_t upperPos, upperLength, lowerPos, lowerLength;
  bool operator==(const TPlacedPair&) const = default;
};

// The search with the SantaLucia method keeps exactly the pairs that filtering every pair of an
// unfiltered search by TmSantaLucia keeps: the Tm filter and the Tm difference see the core's values.
TEST(TmCache, SantaLuciaSearchKeepsThePairsTheCoreFunctionKeeps) {
  std::mt19937 random(17);
  std::string sequence(140, 'A');
  for (char& c : sequence) c = "ACGT"[random() % 4];
  for (const TSaltModel model : {TSaltModel::SantaLucia1998, TSaltModel::Owczarzy2008}) {
    // Na 50, DNA 250, Mg 3 and dNTP 0.8, run once under each salt model.
    const TTmConditions conditions{50, 250, 3, 0.8, model};
    // Unfiltered: no Tm check and a Tm difference of 100. Filtered: 54..62 degrees and at most 2.5
    // apart. The pair limit is too high to cut either search short.
    const auto run = [&](bool filtered) {
      TSearchSnapshot params = testing::OpenParams(17, 20);
      params.CBMeltingTempChecked = filtered;
      params.PrimerLowestTm = 54;
      params.PrimerHighestTm = 62;
      params.PCRPrimersTmDifference = filtered ? 2.5F : 100;
      TSearchInput input = testing::MakeInput(sequence, params);
      input.TmMethod = TTmMethod::SantaLucia;
      input.MgConc = conditions.MgConc;
      input.DNTPConc = conditions.DNTPConc;
      input.SaltModel = model;
      input.DNAConc = conditions.DNAConc;
      input.PrimerPairCountLimit = 1000000;
      return std::make_unique<testing::TSearchRun>(std::move(input));
    };
    const auto all = run(false);
    const auto kept = run(true);
    const auto coreTm = [&](const TPairedPrimer& primer, bool lower) {
      return TmSantaLucia(lower ? primer.reversed : primer.sequence, conditions);
    };
    const auto inRange = [](float tm) { return 54 <= tm && tm <= 62; };
    std::vector<TPlacedPair> expected;
    for (std::int64_t i = 0; i < all->pairs.Count(); ++i) {
      const TPrimerPair& pair = *all->pairs.Pair(i);
      const float upper = coreTm(pair.upper, false);
      const float lower = coreTm(pair.lower, true);
      // Every stored Tm must already equal the core function's, before any filtering.
      ASSERT_EQ(pair.upper.tm, upper);
      ASSERT_EQ(pair.lower.tm, lower);
      // A pair at 55.0 and 57.4 is expected, while 55.0 and 57.6 is not.
      if (inRange(upper) && inRange(lower) && std::fabs(upper - lower) <= 2.5F)
        expected.push_back({pair.upper.position, pair.upper.length, pair.lower.position, pair.lower.length});
    }
    std::vector<TPlacedPair> found;
    for (std::int64_t i = 0; i < kept->pairs.Count(); ++i) {
      const TPrimerPair& pair = *kept->pairs.Pair(i);
      found.push_back({pair.upper.position, pair.upper.length, pair.lower.position, pair.lower.length});
    }
    // Bounds on the count make sure the filter neither keeps nothing nor passes nearly everything.
    // The vector comparison also demands the same order.
    EXPECT_GT(found.size(), 10U);
    EXPECT_LT(found.size(), std::size_t(all->pairs.Count()) / 4);
    EXPECT_TRUE(found == expected) << found.size() << " pairs found, " << expected.size() << " expected";
  }
}

}  // namespace
}  // namespace vardelo
