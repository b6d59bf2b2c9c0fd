/*
 * Tests the search's specificity filter against in-silico PCR. A 1500-base random template is
 * searched once without the filter, and the first pair's primers are planted into a FASTA genome
 * in the arrangement each case names. Every pair is then run alone through RunInSilicoPcr, and
 * CountTubeProducts sets the kept set and product counts that a second search, with the filter on
 * and the same genome, must reproduce along with its counters. Two more tests stop the search
 * during the check and ask SpecificityProblem why a genome cannot be used.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/nucleotides.h"
#include "insilico/insilicopcr.h"
#include "insilico/tubecheck.h"
#include "search/searchcriteria.h"
#include "search/specificitycheck.h"
#include "searchtestsupport.h"

namespace vardelo {
namespace {

using testing::MakeInput;
using testing::OpenParams;
using testing::RandomBases;

// The complement reversed gives the strand a primer anneals to. Writing this into a forward record
// puts that primer's binding site on the opposite strand.
std::string ReverseComplement(const std::string& primer) { return Reverse(ComplementBases(primer)); }

// Which extra sites a genome gets, each on a record of its own with random bases around it.
enum class TPlant { UpperLower, UpperUpper, SeedMismatch, TerminalMismatch };

// One genome layout for the parameterised test. `gzip` writes the file compressed so that both the
// plain and the .gz reading paths are covered.
struct TSpecificityCase {
  const char* name;
  bool withTemplate;  // the template itself lies on the first record
  std::vector<TPlant> plants;
  bool gzip;
};

// Each name also becomes the test's name once the instantiation below turns its punctuation into
// underscores.
const TSpecificityCase kCases[] = {
    {"template only: every pair specific", true, {}, false},
    {"second upper-lower product", true, {TPlant::UpperLower}, false},
    {"upper primer facing itself", true, {TPlant::UpperUpper}, false},
    {"seed mismatch at position 2 still binds", true, {TPlant::SeedMismatch}, false},
    {"3'-terminal mismatch binds nowhere", true, {TPlant::TerminalMismatch}, false},
    {"genome without the template, gzip", false, {TPlant::UpperLower, TPlant::UpperUpper}, true},
};

class SpecificityTest : public ::testing::TestWithParam<TSpecificityCase> {};

// Both primers are exactly 20 bases and products 150 to 400 bases. The limits of 40 primers and
// 300 pairs bound how many pairs the per-pair in-silico PCR loop below has to run.
TSearchInput Input(const std::string& sequence) {
  TSearchSnapshot params = OpenParams(20, 20);
  params.CBMinPCRLengthChecked = true;
  params.PCRLowestLength = 150;
  params.CBMaxPCRLengthChecked = true;
  params.PCRHighestLength = 400;
  TSearchInput input = MakeInput(sequence, params);
  input.PrimerCountLimit = 40;
  input.PrimerPairCountLimit = 300;
  return input;
}

// Runs the search on this thread with no observer and copies every pair out, because the list is
// local and is destroyed on return. With `counters`, it also hands back the pair phase's tallies.
std::vector<std::unique_ptr<TPrimerPair>> Search(const TSearchInput& input,
                                                 TSearchCounters* counters = nullptr) {
  TPrimerPairList list;
  TPrimerWizard wizard(input, list, nullptr);
  wizard.Execute();
  if (counters != nullptr) *counters = wizard.Counters(TSearchPhase::Pairs);
  std::vector<std::unique_ptr<TPrimerPair>> pairs;
  for (std::int64_t i = 0; i < list.Count(); ++i)
    pairs.push_back(std::make_unique<TPrimerPair>(*list.Pair(i)));
  return pairs;
}

// The template sits between 500 random bases on each side (seeds 1 and 2). Each plant goes on its
// own record, named plant10, plant11 and so on, with 300-base flanks from seeds seed+100 and
// seed+200, so no flank copies its own spacer.
std::string Genome(const TSpecificityCase& c, const std::string& sequence, const TPrimerPair& first) {
  const std::string upper = first.upper.sequence;
  const std::string lower = first.lower.reversed;
  std::string fasta;
  if (c.withTemplate) fasta += ">template\n" + RandomBases(500, 1) + sequence + RandomBases(500, 2) + "\n";
  unsigned seed = 10;
  for (const TPlant plant : c.plants) {
    std::string site;
    switch (plant) {
      case TPlant::UpperLower:
        // Upper primer, 900 bases, then the lower primer's site: with 20-base primers the product
        // is 940 bases, well outside the search's 150..400 window.
        site = upper + RandomBases(900, seed) + ReverseComplement(lower);
        break;
      case TPlant::UpperUpper:
        // The upper primer alone primes both ends, facing its own reverse complement 600 bases on,
        // which gives a 640-base product.
        site = upper + RandomBases(600, seed) + ReverseComplement(upper);
        break;
      case TPlant::SeedMismatch:
      case TPlant::TerminalMismatch: {
        std::string mismatched = upper;
        // With 20 bases, `at` is 18 for the seed case (second base from the 3' end) and 19 for the
        // terminal case. Swapping A to C, and anything else to A, always changes the base.
        const std::size_t at = upper.size() - (plant == TPlant::SeedMismatch ? 2 : 1);
        mismatched[at] = mismatched[at] == 'A' ? 'C' : 'A';
        site = mismatched + RandomBases(700, seed) + ReverseComplement(lower);
        break;
      }
    }
    fasta += ">plant" + std::to_string(seed) + "\n" + RandomBases(300, seed + 100) + site +
             RandomBases(300, seed + 200) + "\n";
    ++seed;
  }
  return fasta;
}

std::string WriteGenome(const std::string& fasta, bool gzip) {
  // The process id keeps parallel test processes apart. Every case reuses this path, and the test
  // removes the file once the second search has read it.
  const std::string path = std::filesystem::temp_directory_path() /
                           ("vardelo-specificity-" + std::to_string(::getpid()) + (gzip ? ".fa.gz" : ".fa"));
  if (gzip) {
    gzFile file = gzopen(path.c_str(), "wb");
    gzwrite(file, fasta.data(), static_cast<unsigned>(fasta.size()));
    gzclose(file);
  } else {
    std::ofstream(path, std::ios::binary) << fasta;
  }
  return path;
}

using TPairKey = std::tuple<std::string, std::int32_t, std::string, std::int32_t>;
// Identifies a pair by its primers and positions, not by serial, so that pairs from two separate
// searches can be compared.
TPairKey KeyOf(const TPrimerPair& pair) {
  return {pair.upper.sequence, pair.upper.position, pair.lower.sequence, pair.lower.position};
}

// The search keeps exactly the pairs that the command line's pcr, given the pair alone, finds to
// amplify nothing but their own product, and shows the same product count.
TEST_P(SpecificityTest, DropsThePairsThatPcrFindsUnspecific) {
  // The pairs left out of `expected` are the ones the filtered search must drop. `products` holds
  // the count each kept pair must report.
  const TSpecificityCase& c = GetParam();
  const std::string sequence = RandomBases(1500, 42);
  TSearchInput input = Input(sequence);
  const auto all = Search(input);
  // The planted sites come from the first pair only. A search with enough pairs leaves others that
  // only share some primers, or none at all.
  ASSERT_GT(all.size(), 20U);
  const std::string path = WriteGenome(Genome(c, sequence, *all.front()), c.gzip);

  // Each pair gets a tube of its own, with the upper primer and the lower primer as read 5' to 3',
  // default binding rules and the search's Tm conditions.
  const TBindingRules rules;
  std::set<TPairKey> expected;
  std::map<TPairKey, std::int64_t> products;
  for (const auto& pair : all) {
    const TInSilicoResult alone =
        RunInSilicoPcr(path, {{"upper", pair->upper.sequence}, {"lower", pair->lower.reversed}}, rules,
                       input.TmConditions());
    const TTubeProducts tally = CountTubeProducts(alone.Products, {0, 1, pair->productLength});
    if (tally.Specific()) expected.insert(KeyOf(*pair));
    products[KeyOf(*pair)] = tally.Products;
  }

  // Same input apart from the filter, so any difference between `all` and `kept` comes from the
  // check alone.
  input.Params.CBSpecificityChecked = true;
  input.SpecificityGenome = path;
  TSearchCounters counters;
  const auto kept = Search(input, &counters);
  std::filesystem::remove(path);

  std::set<TPairKey> found;
  for (const auto& pair : kept) {
    found.insert(KeyOf(*pair));
    EXPECT_EQ(pair->products, products[KeyOf(*pair)]);
  }
  EXPECT_EQ(found, expected);
  // Every pair that was dropped is counted once as unspecific, and every pair that stays is
  // counted as accepted.
  EXPECT_EQ(counters.Unspecific, static_cast<std::int64_t>(all.size() - kept.size()));
  EXPECT_EQ(counters.Accepted, static_cast<std::int64_t>(kept.size()));
  // Template only keeps every pair, and a 3'-terminal mismatch binds nowhere, so only those two
  // cases keep everything. The gzip case starts with UpperLower and must drop some pairs.
  const bool dropsSome = c.plants.size() > 0 && c.plants.front() != TPlant::TerminalMismatch;
  EXPECT_EQ(kept.size() < all.size(), dropsSome);
  // Without the template in the genome, a pair that amplifies nothing is specific.
  if (!c.withTemplate) {
    // The template is missing from this genome, so a pair's own product is absent too; a pair with
    // zero products still counts as specific.
    EXPECT_TRUE(std::any_of(kept.begin(), kept.end(), [](const auto& pair) { return pair->products == 0; }));
  }
}

// Test names allow only letters, digits and underscores: "template only: every pair specific"
// becomes "template_only__every_pair_specific".
INSTANTIATE_TEST_SUITE_P(Genomes, SpecificityTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

// A search stopped during the check keeps the pairs it found, unchecked, and logs no pair block.
TEST(SpecificityStopTest, KeepsThePairsUnchecked) {
  // The genome is just the template. The stop is raised from the observer when the check's heading
  // is recorded, so the pairs phase has already finished.
  const std::string sequence = RandomBases(1500, 42);
  TSearchInput input = Input(sequence);
  const std::size_t found = Search(input).size();
  const std::string path = WriteGenome(">g\n" + sequence + "\n", false);
  input.Params.CBSpecificityChecked = true;
  input.SpecificityGenome = path;
  TPrimerPairList list;
  testing::TRecordingObserver observer;
  TPrimerWizard wizard(input, list, &observer);
  observer.onCall = [&wizard](const std::string& call) {
    if (call.find("Checking specificity") != std::string::npos) wizard.RequestStop();
  };
  wizard.Execute();
  std::filesystem::remove(path);
  // Every pair the unfiltered search found is still listed with products -1, the unchecked mark.
  // The wizard reports 2 completed phases, which leaves out the interrupted check.
  EXPECT_EQ(list.Count(), static_cast<std::int64_t>(found));
  for (std::int64_t i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Pair(i)->products, -1);
  EXPECT_EQ(wizard.CompletedPhases(), 2);
}

// A genome that cannot be read is found before the search starts, never passed over in silence.
TEST(SpecificityProblemTest, NamesWhatKeepsTheCheckFromRunning) {
  // A file whose only line is "hello", which has no FASTA header.
  const std::string notFasta = std::filesystem::temp_directory_path() / "vardelo-specificity-not.fa";
  std::ofstream(notFasta) << "hello\n";
  struct TProblemCase {
    bool on;
    std::string genome;
    std::string expected;  // a part of the message; empty: no problem
  };
  // Off with no genome is no problem. When the check is on, an empty path, a path that does not
  // exist and a file that is not FASTA each produce a message holding the given text.
  const TProblemCase cases[] = {
      {false, "", ""},
      {true, "", "no genome file chosen"},
      {true, "/nonexistent/genome.fa", "/nonexistent/genome.fa"},
      {true, notFasta, "Not a FASTA file"},
  };
  for (const TProblemCase& c : cases) {
    TSearchInput input = Input(RandomBases(300, 3));
    input.Params.CBSpecificityChecked = c.on;
    input.SpecificityGenome = c.genome;
    // Empty when the check can run; otherwise it holds the message.
    const auto problem = SpecificityProblem(input);
    if (c.expected.empty()) {
      EXPECT_FALSE(problem) << c.genome;
    } else {
      ASSERT_TRUE(problem) << c.genome;
      EXPECT_NE(problem->find(c.expected), std::string::npos) << *problem;
    }
  }
  std::filesystem::remove(notFasta);
}

}  // namespace
}  // namespace vardelo
