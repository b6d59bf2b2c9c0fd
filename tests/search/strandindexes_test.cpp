/*
 * Checks the indexes that TStrandIndexes::Build makes against a TStrandIndexes built from the
 * strands alone, which answers by scanning them. For every ACGT-only candidate of 18 and 22 bases
 * on each strand, and for its tail, both HasAdditionalSites and HasAdditionalSitesInPlace must
 * give the scan's answer.
 */
#include "search/strandindexes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/nucleotides.h"
#include "search/searchstrands.h"

namespace vardelo {
namespace {

// A strand with planted copies, reverse complements and palindromes, so that many candidates have a
// second site on either strand, and a run of N.
std::string RepetitiveSequence(std::mt19937& random, std::size_t length) {
  // Per step: roll 0 copies an earlier 30-base piece, rolls 1 and 2 add its reverse complement,
  // roll 3 adds the palindrome GAATTCGAATTC (its own reverse complement), roll 4 adds NNN, and
  // anything else adds one random base.
  static constexpr char kBases[] = "ACGT";
  std::string sequence;
  while (sequence.size() < length) {
    const auto roll = random() % 100;
    // Copying waits for more than 40 bases, so the random start leaves a full 30-base piece.
    if (roll < 3 && sequence.size() > 40) {
      const std::string piece = sequence.substr(random() % (sequence.size() - 30), 30);
      sequence += roll == 0 ? piece : Reverse(ComplementBases(piece));
    } else if (roll < 4) {
      sequence += "GAATTCGAATTC";
    } else if (roll < 5) {
      sequence += "NNN";
    } else {
      sequence += kBases[random() % 4];
    }
  }
  // The last piece can overshoot the requested length, so it is trimmed back.
  sequence.resize(length);
  return sequence;
}

// `tail` is the tail length checked.
struct TIndexCase {
  const char* name;
  bool masked;
  bool uniqPrimer;
  int tail;                // 0: no tail check
  bool foreignComplement;  // one letter of the complement is no complement of the sequence's
};

// Whatever the indexes (one shared by both strands, one a strand, k-mer tables or suffix arrays),
// every candidate and its tail gets the answer of a plain scan of both strands.
TEST(StrandIndexes, AnswerAsScansForEveryCandidateAndTail) {
  const TIndexCase cases[] = {
      {"masked, primer and tail", true, true, 10, false},
      {"unmasked, tail beyond the direct table", false, true, 14, false},
      {"tail only", false, false, 8, false},
      {"not mirrored: two indexes", false, true, 10, true},
  };
  // One generator serves every case, so each case gets a different but reproducible sequence.
  std::mt19937 random(28);
  for (const TIndexCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string sequence = RepetitiveSequence(random, 2000);
    std::string complement = ComplementBases(sequence);
    // With R on the upper strand and A on the complement, the complement stops being the
    // sequence's complement, so Make must report the strands as not mirrored.
    if (c.foreignComplement) {
      sequence[100] = 'R';
      complement[100] = 'A';
    }
    TSearchSnapshot params;
    params.PrimerLowestLength = 18;
    params.PrimerHighestLength = 22;
    params.CBMonoDiNuclRepeats = c.masked;
    params.MonoDiNuclRepeatLength = 5;
    params.CBUniqPrimer = c.uniqPrimer;
    params.CBUniqTail = c.tail > 0;
    params.UniqTailLength = c.tail;
    const auto strands = TSearchStrands::Make(sequence, complement, params);
    EXPECT_EQ(strands->Mirrored(), !c.foreignComplement);
    const TStrandIndexes indexed = TStrandIndexes::Build(strands, params, 2, {});
    const TStrandIndexes scanned(strands);
    for (const bool upper : {true, false}) {
      const std::string& strand = upper ? strands->Sequence() : strands->Complement();
      TStrandIndexes::TRepeatMemo memo;
      // Stopping 22 bases from the end lets both lengths fit at every start. Lengths go 18, then
      // 22.
      for (std::size_t start = 0; start + 22 <= strand.size(); ++start) {
        for (std::size_t len = 18; len <= 22; len += 4) {
          const std::string candidate = strand.substr(start, len);
          // Candidates holding N, or the planted R, are skipped.
          if (candidate.find_first_not_of("ACGT") != std::string::npos) continue;
          const std::string backwards = Reverse(candidate);
          // On the upper strand p is the candidate and q its reverse; on the lower strand the two
          // swap. Positions are 1-based.
          const std::string& p = upper ? candidate : backwards;
          const std::string& q = upper ? backwards : candidate;
          const auto position = std::int64_t(start) + 1;
          const bool found = scanned.HasAdditionalSites(p, q, upper, position);
          ASSERT_EQ(indexed.HasAdditionalSites(p, q, upper, position), found)
              << (upper ? "upper " : "lower ") << candidate << " at " << position;
          // The in-place call carries the strand's memo across every candidate, so a stale memo
          // entry would show up as a wrong answer.
          ASSERT_EQ(indexed.HasAdditionalSitesInPlace(p, q, upper, position, &memo), found)
              << (upper ? "upper in place " : "lower in place ") << candidate << " at " << position;
          if (c.tail == 0) continue;
          // The tail is the last `tail` bases of p and the first of q. On the upper strand its
          // position moves to the tail's first base: 22 bases at 5 with a 10-base tail gives
          // 5+22-10 = 17.
          const std::string tailP = p.substr(p.size() - std::size_t(c.tail));
          const std::string tailQ = q.substr(0, std::size_t(c.tail));
          const std::int64_t tailPosition = upper ? position + std::int64_t(len) - c.tail : position;
          const bool tailFound = scanned.HasAdditionalSites(tailP, tailQ, upper, tailPosition);
          ASSERT_EQ(indexed.HasAdditionalSites(tailP, tailQ, upper, tailPosition), tailFound)
              << (upper ? "upper tail " : "lower tail ") << tailP << " at " << tailPosition;
          ASSERT_EQ(indexed.HasAdditionalSitesInPlace(tailP, tailQ, upper, tailPosition), tailFound)
              << (upper ? "upper tail in place " : "lower tail in place ") << tailP << " at " << tailPosition;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vardelo
