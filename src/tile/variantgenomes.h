#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tile/tilescheme.h"

namespace vardelo {

// Related genomes, not aligned, each record held with an index of its 10-mers: a quick screen of where
// a primer of the reference lies on each and which of its bases differ there, fast enough to weigh
// every candidate pair of every window.
class TVariantGenomes final {
 public:
  // The primer's 3'-end bases a mismatch must spare: the in-silico PCR's seed.
  static constexpr int kSeedLength = 12;
  // A site with more mismatches is taken as none.
  static constexpr int kMostMismatches = 6;

  TVariantGenomes() = default;
  // Every record of the FASTA file (plain or gzip), read as the in-silico PCR reads it, so that genome
  // k is its record k. Throws TFileError when it cannot be read or holds no record.
  explicit TVariantGenomes(const std::string& path);
  // For tests: records given as name and bases.
  explicit TVariantGenomes(const std::vector<std::pair<std::string, std::string>>& records);

  bool Empty() const { return m_genomes.empty(); }
  std::vector<std::string> Names() const;

  // The genomes where `primer53` (5'->3') has no perfect site: its best site's mismatches on either
  // strand, from the 3' end; Found false when no site comes within kMostMismatches.
  std::vector<TVariantMismatch> Mismatches(std::string_view primer53) const;
  // True when no genome has a mismatch within the seed or lacks a site.
  bool SeedClean(std::string_view primer53) const;

  std::size_t Count() const { return m_genomes.size(); }
  // The mismatches of `primer53` read on genome `genome` (0-based, file order) at `start` (0-based),
  // as its own text (`minus` false) or as its reverse complement; Found false when the site runs off
  // the genome's end.
  TVariantMismatch SiteMismatches(std::size_t genome, std::string_view primer53, bool minus,
                                  std::uint64_t start) const;

 private:
  struct TGenome {
    std::string Name;
    std::string Bases;
    std::vector<std::uint64_t> Kmers;  // (10-mer code << 32) | position, sorted
  };
  void Add(std::string name, std::string_view bases);
  TVariantMismatch BestSite(const TGenome& genome, std::string_view primer53) const;

  std::vector<TGenome> m_genomes;
};

}  // namespace vardelo
