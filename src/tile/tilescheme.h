#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "batch/pairrank.h"
#include "search/searchcounters.h"

namespace vardelo {

// A mismatch of a primer's best site on one related genome, by the base's place from the primer's 3'
// end (1 = the 3'-terminal base).
struct TVariantMismatch {
  std::string Genome;          // the record's name
  std::vector<int> FromThree;  // ascending; empty when the genome has no site within reach
  bool Found = true;           // false: no site with few enough mismatches
  bool InSeed = false;         // a mismatch at the 3' seed, or no site at all
};

// One amplicon of a scheme. Positions are 0-based and half-open on the reference.
struct TTileAmplicon {
  TRankedPair Pair;
  int Pool = 1;                      // 1-based
  std::int64_t Start = 0;            // the upper primer's first base
  std::int64_t End = 0;              // past the lower primer's last base
  std::int64_t InsertStart = 0;      // past the upper primer
  std::int64_t InsertEnd = 0;        // the lower primer's first base
  float PoolDG = 0;                  // kcal/mol, worst extensible dimer with the pool's earlier primers
  std::vector<std::string> Relaxed;  // "PrimerLowestTm 50.0 -> 49.0", in the order applied
  std::vector<TVariantMismatch> UpperVariants;  // genomes where the primer mismatches
  std::vector<TVariantMismatch> LowerVariants;
  std::string UpperSequence;  // 5'->3'
  std::string LowerSequence;  // 5'->3', the reverse strand's
};

// One change the advice suggested for a window that found no pair.
struct TTileAdvice {
  std::string Key;
  double From = 0;
  double To = 0;
  std::int64_t Pairs = 0;  // pairs gained
};

// Where the walk found no pair even with the relaxations: the bases between the inserts around it;
// End <= Start when those inserts still overlap, by fewer bases than asked.
struct TTileGap {
  std::int64_t Start = 0;      // 0-based: the end of the insert before, 0 at the reference's start
  std::int64_t End = 0;        // the start of the insert after, the reference's end when none follows
  std::int64_t ZoneStart = 0;  // the first upper-primer zone that failed
  std::int64_t ZoneEnd = 0;
  TSearchCounters Counters[3];  // that zone's search, by TSearchPhase
  std::vector<TTileAdvice> Advice;
};

// A host product of one pool's primers (left and right site) that the scheme did not ask for.
struct TExtraProduct {
  int Pool = 0;
  std::string Record;
  std::int64_t Start = 0;
  std::int64_t End = 0;
  std::string Forward;  // the primers' names
  std::string Reverse;
};

// The worst in-pool cell: the most stable extensible dimer of two primers of different amplicons.
struct TPoolCell {
  float DeltaG = 0;  // kcal/mol; 0 when no duplex is more stable
  std::string First;
  std::string Second;
};

struct TTileScheme {
  std::string Chrom;
  std::size_t FirstNumber = 1;  // Amplicons[k] is PREFIX_(FirstNumber + k): numbers run on across records
  std::int64_t Length = 0;
  int Pools = 2;
  std::vector<TTileAmplicon> Amplicons;  // left to right
  std::vector<TTileGap> Gaps;
  std::vector<TPoolCell> WorstCells;         // by pool
  std::vector<TExtraProduct> ExtraProducts;  // left in the scheme after the host check
  std::vector<std::string> Genomes;          // checked against, in file order
  bool Stopped = false;
};

// Bases inside the inserts, counted once.
std::int64_t CoveredBases(const TTileScheme& scheme);

// "PREFIX_N", the name of scheme.Amplicons[index]; its primers add "_LEFT" and "_RIGHT".
std::string AmpliconName(const TTileScheme& scheme, const std::string& prefix, std::size_t index);

}  // namespace vardelo
