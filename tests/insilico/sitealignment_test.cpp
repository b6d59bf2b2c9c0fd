#include "insilico/sitealignment.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "insilico/insilicopcr.h"

namespace vardelo {
namespace {

const std::string kUpper = "GACCTGAAGCTCAGTGGATC";
const std::string kLower = "TCGAGGTACCATGCTAGCAA";

std::string ReverseComplement(const std::string& seq) {
  std::string out(seq.rbegin(), seq.rend());
  for (char& c : out) c = c == 'A' ? 'T' : c == 'C' ? 'G' : c == 'G' ? 'C' : c == 'T' ? 'A' : c;
  return out;
}

std::string Filler(std::size_t length, unsigned seed) {
  std::string text;
  unsigned state = seed * 2654435761U + 1U;
  while (text.size() < length) {
    state = state * 1103515245U + 12345U;
    text += "ACGT"[(state >> 16) & 3U];
  }
  return text;
}

struct TAlignmentCase {
  const char* name;
  std::string upperSite;  // as the record has it
  std::string lowerSite;  // as the template strand has it, 5'->3'
  TSiteAlignment upper;
  TSiteAlignment lower;
};

// The window draws what the scanner verified: the marks must fall on exactly the bases the site's
// mismatch count holds, on either strand, and an N never pairs.
TEST(SiteAlignment, MarksTheMismatchesOfBothStrands) {
  const std::vector<TAlignmentCase> cases = {
      {"exact",
       kUpper,
       kLower,
       {kUpper, std::string(20, '|'), kUpper},
       {kLower, std::string(20, '|'), kLower}},
      {"mismatches and N",
       "GANCTAAAGCTCAGTGGATC",
       "TCGAGGTACCATCCTAGCAA",
       {kUpper, "||x||x||||||||||||||", "GAnCTaAAGCTCAGTGGATC"},
       {kLower, "||||||||||||x|||||||", "TCGAGGTACCATcCTAGCAA"}},
  };
  const std::string path =
      std::filesystem::temp_directory_path() / ("vardelo-alignment-" + std::to_string(::getpid()) + ".fa");
  for (const TAlignmentCase& c : cases) {
    std::ofstream(path, std::ios::binary)
        << ">chr1\n"
        << Filler(100, 1) + c.upperSite + Filler(200, 2) + ReverseComplement(c.lowerSite) + Filler(100, 3)
        << "\n";
    const TInSilicoResult result =
        RunInSilicoPcr(path, {{"upper", kUpper}, {"lower", kLower}}, TBindingRules{}, TTmConditions{});
    ASSERT_EQ(result.Products.size(), 1U) << c.name;
    const TProduct& product = result.Products[0];
    for (const auto& [site, primer, expected] :
         {std::tuple{product.Forward, kUpper, c.upper}, std::tuple{product.Reverse, kLower, c.lower}}) {
      const TSiteAlignment alignment = AlignSite(primer, site);
      EXPECT_EQ(alignment.Primer, expected.Primer) << c.name;
      EXPECT_EQ(alignment.Marks, expected.Marks) << c.name;
      EXPECT_EQ(alignment.Genome, expected.Genome) << c.name;
      EXPECT_EQ(std::count(alignment.Marks.begin(), alignment.Marks.end(), 'x'), site.Mismatches) << c.name;
    }
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace vardelo
