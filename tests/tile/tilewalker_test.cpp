// The walk over a reference: coverage end to end with the overlap asked, pools that never hold two
// overlapping amplicons, one gap where nothing can pass, and primers moved off a variant's 3' change.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "panel/primertable.h"
#include "tile/tileoutputs.h"
#include "tile/variantgenomes.h"
#include "tile/windowsearch.h"
#include "tilesupport.h"

namespace vardelo {
namespace {

using testing::RandomBases;
using testing::TileInput;

const std::string& Random5k() {
  static const std::string bases = RandomBases(5000, 27);
  return bases;
}

const TTileScheme& Random5kScheme() {
  static const TTileScheme scheme = [] {
    const TTileInput input = TileInput(Random5k());
    return TTileWalker(input).Walk();
  }();
  return scheme;
}

TEST(TileWalker, CoversARandomReferenceEndToEndInAlternatingPools) {
  const TTileInput input = TileInput(Random5k());
  const TTileScheme& scheme = Random5kScheme();
  ASSERT_GE(scheme.Amplicons.size(), 10U);
  EXPECT_TRUE(scheme.Gaps.empty());
  const std::vector<TTileAmplicon>& a = scheme.Amplicons;
  for (std::size_t k = 0; k < a.size(); ++k) {
    const std::int64_t length = a[k].End - a[k].Start;
    EXPECT_GE(length, input.Settings.AmpliconMin) << k;
    EXPECT_LE(length, input.Settings.AmpliconMax) << k;
    EXPECT_EQ(a[k].Pool, int(k % 2) + 1) << k;
    if (k == 0) continue;
    EXPECT_GE(a[k - 1].InsertEnd - a[k].InsertStart, input.Settings.Overlap)
        << "inserts " << k - 1 << ", " << k;
    // Every amplicon overlapping this one is in the other pool.
    for (std::size_t j = 0; j < k; ++j) {
      if (a[j].End > a[k].Start) {
        EXPECT_NE(a[j].Pool, a[k].Pool) << j << " overlaps " << k;
      }
    }
  }
  // The first amplicon starts within ten bases of the leftmost upper primer any pair of its window has.
  TTileWindow first{0, UpperZoneWidth(input.Settings, input.Params.PrimerHighestLength), 0};
  first.TemplateEnd = first.ZoneEnd + input.Settings.AmpliconMax;
  const TWindowPairs pairs = SearchWindow(input.Reference, first, input.Prototype, input.Params,
                                          input.Settings, [](const TPrimerPair&) { return true; });
  ASSERT_FALSE(pairs.Pairs.empty());
  std::int64_t leftmost = INT64_MAX;
  for (const TPrimerPair& pair : pairs.Pairs)
    leftmost = std::min<std::int64_t>(leftmost, pair.upper.position - 1);
  EXPECT_GE(a.front().Start, leftmost);
  EXPECT_LT(a.front().Start, leftmost + 10);
  // The last one reaches the end but for a primer's length and the bases the pool's fit may choose in.
  EXPECT_GE(a.back().End, std::int64_t(Random5k().size()) - input.Params.PrimerHighestLength - 10);
  EXPECT_EQ(CoveredBases(scheme), a.back().InsertEnd - a.front().InsertStart);
}

// A stretch of poly-A: one no amplicon can span must give one gap, not one per window; a shorter one
// can leave the chained window no room between its pool's last amplicon and the insert it must overlap.
// Either way the walk goes on after the gap, and inserts and gaps together reach the reference's end.
struct TStretchCase {
  const char* name;
  std::size_t at;
  std::size_t bases;
  std::size_t gaps;
  std::int32_t ampliconMin = 0;  // 0: the default lengths
  std::int32_t ampliconMax = 0;
};

void PrintTo(const TStretchCase& c, std::ostream* os) { *os << c.name; }

class TileWalkerStretch : public ::testing::TestWithParam<TStretchCase> {};

TEST_P(TileWalkerStretch, GapsAndInsertsReachTheEnd) {
  const TStretchCase& c = GetParam();
  std::string reference = Random5k();
  reference.replace(c.at, c.bases, std::string(c.bases, 'A'));
  TTileInput input = TileInput(reference);
  // Every failing window asks the advice, a few dozen searches: without the tail index each is cheap,
  // and the stretch stays impassable by its G+C and Tm.
  input.Params.CBUniqTail = false;
  if (c.ampliconMin > 0) {
    input.Settings.AmpliconMin = c.ampliconMin;
    input.Settings.AmpliconMax = c.ampliconMax;
  }
  const TTileScheme scheme = TTileWalker(input).Walk();
  ASSERT_EQ(scheme.Gaps.size(), c.gaps);
  const TTileGap& first = scheme.Gaps.front();
  EXPECT_GT(first.Counters[0].TotalActual + first.Counters[1].TotalActual, 0);
  if (c.bases > std::size_t(input.Settings.AmpliconMax)) {
    EXPECT_LE(first.Start, std::int64_t(c.at));
    EXPECT_GE(first.End, std::int64_t(c.at + c.bases));
  }
  std::int64_t reached = scheme.Amplicons.front().InsertEnd;
  std::size_t gap = 0;
  for (const TTileAmplicon& amplicon : scheme.Amplicons) {
    if (amplicon.InsertStart > reached) {
      ASSERT_LT(gap, scheme.Gaps.size()) << "uncovered from " << reached;
      EXPECT_EQ(scheme.Gaps[gap].Start, reached);
      EXPECT_EQ(scheme.Gaps[gap].End, amplicon.InsertStart);
      ++gap;
    }
    reached = std::max(reached, amplicon.InsertEnd);
  }
  EXPECT_GT(scheme.Amplicons.back().Start, scheme.Gaps.back().End);
  EXPECT_GE(scheme.Amplicons.back().End, std::int64_t(reference.size()) - 30);
}

INSTANTIATE_TEST_SUITE_P(TileWalker, TileWalkerStretch,
                         ::testing::Values(TStretchCase{"Impassable", 2000, 700, 1},
                                           TStretchCase{"SqueezesTheChainedWindow", 2300, 300, 2, 380, 420}),
                         [](const auto& info) { return std::string(info.param.name); });

std::string Complement(std::string bases) {
  std::reverse(bases.begin(), bases.end());
  for (char& c : bases) c = c == 'A' ? 'T' : c == 'T' ? 'A' : c == 'C' ? 'G' : 'C';
  return bases;
}

char Other(char base) { return base == 'A' ? 'C' : 'A'; }

// A variant changes one base of the fourth amplicon's upper (or lower) primer, `fromThree` bases from its
// 3' end: a change in the seed moves that primer, one outside it keeps the primer and is reported.
TEST(TileWalker, VariantsMoveAPrimerOffASeedChangeAndReportTheRest) {
  const TTileScheme& plain = Random5kScheme();
  ASSERT_GE(plain.Amplicons.size(), 5U);
  const TTileAmplicon& chosen = plain.Amplicons[3];
  struct TCase {
    bool upper;
    int fromThree;
    bool moves;
  };
  for (const TCase c : {TCase{true, 2, true}, TCase{false, 1, true}, TCase{true, 16, false}}) {
    SCOPED_TRACE(std::string(c.upper ? "upper" : "lower") + " primer, base " + std::to_string(c.fromThree));
    std::string variant = Random5k();
    const std::int64_t at = c.upper ? chosen.InsertStart - c.fromThree : chosen.InsertEnd + c.fromThree - 1;
    variant[std::size_t(at)] = Other(variant[std::size_t(at)]);
    const TVariantGenomes genomes({{"v1", variant}, {"same", Random5k()}});
    TTileInput input = TileInput(Random5k());
    input.Variants = &genomes;
    const TTileScheme scheme = TTileWalker(input).Walk();
    const std::string& primer = c.upper ? chosen.UpperSequence : chosen.LowerSequence;
    bool kept = false;
    for (const TTileAmplicon& a : scheme.Amplicons) {
      kept = kept || a.UpperSequence == primer || a.LowerSequence == primer;
      for (const auto* sites : {&a.UpperVariants, &a.LowerVariants}) {
        for (const TVariantMismatch& site : *sites) {
          EXPECT_EQ(site.Genome, "v1");
          EXPECT_FALSE(site.InSeed) << "a seed mismatch is chosen though other pairs fit";
          if (!c.moves) {
            EXPECT_EQ(site.FromThree, std::vector<int>{c.fromThree});
          }
        }
      }
    }
    EXPECT_EQ(kept, !c.moves);
  }
}

// What the multiplex command reads back from the primer BED: the pairs, their pools and sites.
TEST(TileOutputs, PrimerBedReadsBackAsTheScheme) {
  const TTileScheme& scheme = Random5kScheme();
  const TPrimerSet set = PairPrimers(ReadPrimerBed(FormatPrimerBed(TilePrimerSet(scheme, "s"))));
  ASSERT_EQ(set.pairs.size(), scheme.Amplicons.size());
  for (std::size_t k = 0; k < set.pairs.size(); ++k) {
    const TSetPair& pair = set.pairs[k];
    const TTileAmplicon& a = scheme.Amplicons[k];
    EXPECT_EQ(pair.name, "s_" + std::to_string(k + 1));
    EXPECT_EQ(std::stoi(set.PoolName(pair.pool)), a.Pool);
    ASSERT_EQ(pair.primers.size(), 2U);
    EXPECT_EQ(pair.primers[0].sequence, a.UpperSequence);
    EXPECT_EQ(pair.primers[1].sequence, a.LowerSequence);
    EXPECT_EQ(pair.primers[0].site->start, a.Start);
    EXPECT_EQ(pair.primers[1].site->end, a.End);
    // The lower primer is the reverse complement of the reference under it.
    EXPECT_EQ(Complement(Random5k().substr(std::size_t(a.InsertEnd), std::size_t(a.End - a.InsertEnd))),
              a.LowerSequence);
  }
  // The amplicon BED: 0-based half-open, one line an amplicon.
  const std::string bed = AmpliconBed(scheme, "s");
  EXPECT_EQ(bed.substr(0, bed.find('\n')), "ref\t" + std::to_string(scheme.Amplicons[0].Start) + "\t" +
                                               std::to_string(scheme.Amplicons[0].End) + "\ts_1\t1\t+");
}

}  // namespace
}  // namespace vardelo
