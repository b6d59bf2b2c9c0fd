#include "insilico/primerset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/fileerror.h"

namespace vardelo {
namespace {

struct TPrimerTextCase {
  const char* name;
  const char* text;
  std::vector<std::string> expected;  // "name=SEQUENCE"; empty: an error
};

const TPrimerTextCase kCases[] = {
    {"FASTA",
     ">fwd1 first\nACGTACGTACGTAC\nGG\n>rev1\nttttggggccccaaaa\n",
     {"fwd1=ACGTACGTACGTACGG", "rev1=TTTTGGGGCCCCAAAA"}},
    {"table with a heading",
     "name\tsequence\nfwd1\tACGTACGTACGTACGG\nrev1\tTTTTGGGGCCCCAAAA\n",
     {"fwd1=ACGTACGTACGTACGG", "rev1=TTTTGGGGCCCCAAAA"}},
    {"CSV, comments, blank lines, CR LF",
     "# tube 1\r\n\r\nfwd1,ACGTACGTACGTACGG,extra\r\nrev1;TTTTGGGGCCCCAAAA\r\n",
     {"fwd1=ACGTACGTACGTACGG", "rev1=TTTTGGGGCCCCAAAA"}},
    {"a letter other than A, C, G, T", "fwd1\tACGTACGTNCGTACGG\n", {}},
    {"shorter than the seed", ">p\nACGTACGTAC\n", {}},
    {"no primer", "\n# nothing\n", {}},
    {"a row without a sequence", "fwd1\tACGTACGTACGTACGG\nrev1\n", {}},
};

TEST(PrimerSet, ParsesFastaAndTables) {
  for (const TPrimerTextCase& c : kCases) {
    try {
      std::vector<std::string> got;
      for (const TInSilicoPrimer& p : ParsePrimers(c.text, "primers.txt", 12))
        got.push_back(p.Name + "=" + p.Sequence);
      EXPECT_EQ(got, c.expected) << c.name;
    } catch (const TFileError& e) {
      EXPECT_TRUE(c.expected.empty()) << c.name << ": " << e.what();
      EXPECT_EQ(e.Path(), "primers.txt");
    }
  }
}

}  // namespace
}  // namespace vardelo
