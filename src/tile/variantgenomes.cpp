/*
 * Holds each related genome's bases with a sorted index of its 10-mers, and finds a primer's best
 * site there. Add cleans the bases and builds the index. BestSite looks up three exact 10-mers of
 * the primer or of its reverse complement, reads each candidate site with Differences, and keeps
 * the one with the fewest mismatches; Mismatches and SeedClean run it over every genome.
 */
#include "tile/variantgenomes.h"

#include <algorithm>

#include "core/nucleotides.h"
#include "fileio/fileerror.h"
#include "insilico/fastastream.h"
#include "search/basecodes.h"

namespace vardelo {

namespace {

constexpr int kK = 10;

// 0..3 for A, C, G, T; -1 for any other letter.
int Code(char base) {
  const std::uint8_t code = kFoldedBaseCodes[static_cast<std::uint8_t>(base)];
  return code < 4 ? code : -1;
}

// The 10-mer at `at` of `text`; -1 when it holds another letter.
std::int64_t KmerAt(std::string_view text, std::size_t at) {
  std::int64_t code = 0;
  for (std::size_t i = at; i < at + kK; ++i) {
    const int c = Code(text[i]);
    if (c < 0) return -1;
    // Two bits a base, the first base highest: AAAAAAAAAC gives 1 and CAAAAAAAAA gives 1 << 18.
    code = (code << 2) | c;
  }
  return code;
}

std::string ReverseComplement(std::string_view primer) {
  std::string out = ComplementBases(primer);
  std::reverse(out.begin(), out.end());
  return out;
}

// The places, from the primer's 3' end, where `probe` differs from `bases` at `at`: up to `most`.
// `probe` is the primer's reverse complement when `minus`.
std::vector<int> Differences(std::string_view bases, std::size_t at, std::string_view probe, bool minus,
                             int most) {
  std::vector<int> fromThree;
  const std::size_t length = probe.size();
  for (std::size_t i = 0; i < length && int(fromThree.size()) < most; ++i) {
    // Counted from the 3' end, with 1 as the terminal base: i on the forward probe is length - i,
    // and i on the reverse complement is i + 1. The count stops at `most`, which is enough to show
    // that a site cannot beat the best.
    if (bases[at + i] != probe[i]) fromThree.push_back(minus ? int(i) + 1 : int(length - i));
  }
  std::sort(fromThree.begin(), fromThree.end());
  return fromThree;
}

TVariantMismatch Mismatch(const std::string& genome, std::vector<int> fromThree) {
  // A seed mismatch when the difference nearest the 3' end lies within kSeedLength bases.
  const bool seed = !fromThree.empty() && fromThree.front() <= TVariantGenomes::kSeedLength;
  return {genome, std::move(fromThree), true, seed};
}

}  // namespace

TVariantGenomes::TVariantGenomes(const std::string& path) {
  TFastaStream stream(path);
  std::string name;
  std::string bases;
  while (stream.NextRecord(name)) {
    bases.clear();
    while (stream.ReadBases(bases, std::size_t{1} << 20)) {
    }
    Add(name, bases);
  }
  if (m_genomes.empty()) throw TFileError(path, "no FASTA record");
}

TVariantGenomes::TVariantGenomes(const std::vector<std::pair<std::string, std::string>>& records) {
  for (const auto& [name, bases] : records) Add(name, bases);
}

void TVariantGenomes::Add(std::string name, std::string_view bases) {
  TGenome genome{std::move(name), {}, {}};
  genome.Bases.reserve(bases.size());
  for (const char c : bases) {
    // Whitespace and control bytes are dropped, so line breaks do not shift positions.
    if (c > ' ') genome.Bases.push_back(AsciiUpper(c));
  }
  if (genome.Bases.size() >= std::size_t{kK}) {
    genome.Kmers.reserve(genome.Bases.size());
    for (std::size_t at = 0; at + kK <= genome.Bases.size(); ++at) {
      const std::int64_t code = KmerAt(genome.Bases, at);
      // Packed as code, then position, so sorting groups each k-mer's positions; k-mers over other
      // letters get no entry.
      if (code >= 0) genome.Kmers.push_back((std::uint64_t(code) << 32) | at);
    }
    std::sort(genome.Kmers.begin(), genome.Kmers.end());
  }
  m_genomes.push_back(std::move(genome));
}

std::vector<std::string> TVariantGenomes::Names() const {
  std::vector<std::string> names;
  for (const TGenome& genome : m_genomes) names.push_back(genome.Name);
  return names;
}

TVariantMismatch TVariantGenomes::BestSite(const TGenome& genome, std::string_view primer53) const {
  // Until a site turns up, the result reads as no site and as a seed mismatch.
  TVariantMismatch best{genome.Name, {}, false, true};
  const std::size_t length = primer53.size();
  if (length < std::size_t{kK} || genome.Bases.size() < length) return best;
  // One above the limit, so a site counts only with at most kMostMismatches, and each later one
  // needs strictly fewer.
  int fewest = kMostMismatches + 1;
  // The primer itself reads on the forward strand; its reverse complement finds it on the other.
  const std::string complement = ReverseComplement(primer53);
  for (const bool minus : {false, true}) {
    const std::string_view probe = minus ? std::string_view(complement) : primer53;
    // Three anchors, so that mismatches in any one part of the primer still leave one exact.
    for (const std::size_t anchor : {std::size_t{0}, (length - kK) / 2, length - kK}) {
      const std::int64_t code = KmerAt(probe, anchor);
      if (code < 0) continue;
      const std::uint64_t key = std::uint64_t(code) << 32;
      // The key's position bits are zero, so this finds the first entry with the code.
      auto it = std::lower_bound(genome.Kmers.begin(), genome.Kmers.end(), key);
      for (; it != genome.Kmers.end() && (*it >> 32) == std::uint64_t(code); ++it) {
        // The site's start is the 10-mer's place less the anchor's offset; sites off either end
        // are skipped.
        const std::int64_t position = std::int64_t(*it & 0xFFFFFFFFU) - std::int64_t(anchor);
        if (position < 0 || std::size_t(position) + length > genome.Bases.size()) continue;
        std::vector<int> fromThree = Differences(genome.Bases, std::size_t(position), probe, minus, fewest);
        if (int(fromThree.size()) < fewest) {
          fewest = int(fromThree.size());
          best = Mismatch(genome.Name, std::move(fromThree));
          if (fewest == 0) return best;
        }
      }
    }
  }
  return best;
}

std::vector<TVariantMismatch> TVariantGenomes::Mismatches(std::string_view primer53) const {
  std::vector<TVariantMismatch> found;
  for (const TGenome& genome : m_genomes) {
    TVariantMismatch site = BestSite(genome, primer53);
    // Genomes where the primer sits perfectly are left out.
    if (!site.Found || !site.FromThree.empty()) found.push_back(std::move(site));
  }
  return found;
}

TVariantMismatch TVariantGenomes::SiteMismatches(std::size_t genome, std::string_view primer53, bool minus,
                                                 std::uint64_t start) const {
  const TGenome& g = m_genomes.at(genome);
  // Tested in this order so that the subtraction cannot wrap.
  if (start > g.Bases.size() || g.Bases.size() - start < primer53.size()) return {g.Name, {}, false, true};
  const std::string probe = minus ? ReverseComplement(primer53) : std::string(primer53);
  return Mismatch(g.Name, Differences(g.Bases, std::size_t(start), probe, minus, int(probe.size())));
}

bool TVariantGenomes::SeedClean(std::string_view primer53) const {
  for (const TVariantMismatch& site : Mismatches(primer53)) {
    // A genome without a site also fails, because its report marks InSeed true.
    if (site.InSeed) return false;
  }
  return true;
}

}  // namespace vardelo
