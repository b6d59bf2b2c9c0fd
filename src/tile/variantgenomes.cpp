#include "tile/variantgenomes.h"

#include <algorithm>

#include "batch/fastarecordstream.h"
#include "core/nucleotides.h"
#include "fileio/fileerror.h"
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
    code = (code << 2) | c;
  }
  return code;
}

std::string ReverseComplement(std::string_view primer) {
  std::string out = ComplementBases(primer);
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace

TVariantGenomes::TVariantGenomes(const std::string& path) {
  TFastaRecordStream stream(path);
  TFastaRecord record;
  while (stream.Next(record)) Add(record.Name, record.Sequence);
  if (m_genomes.empty()) throw TFileError(path, "no FASTA record");
}

TVariantGenomes::TVariantGenomes(const std::vector<std::pair<std::string, std::string>>& records) {
  for (const auto& [name, bases] : records) Add(name, bases);
}

void TVariantGenomes::Add(std::string name, std::string_view bases) {
  TGenome genome{std::move(name), {}, {}};
  genome.Bases.reserve(bases.size());
  for (const char c : bases) {
    if (c > ' ') genome.Bases.push_back(AsciiUpper(c));
  }
  if (genome.Bases.size() >= std::size_t{kK}) {
    genome.Kmers.reserve(genome.Bases.size());
    for (std::size_t at = 0; at + kK <= genome.Bases.size(); ++at) {
      const std::int64_t code = KmerAt(genome.Bases, at);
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
  TVariantMismatch best{genome.Name, {}, false, true};
  const std::size_t length = primer53.size();
  if (length < std::size_t{kK} || genome.Bases.size() < length) return best;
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
      auto it = std::lower_bound(genome.Kmers.begin(), genome.Kmers.end(), key);
      for (; it != genome.Kmers.end() && (*it >> 32) == std::uint64_t(code); ++it) {
        const std::int64_t position = std::int64_t(*it & 0xFFFFFFFFU) - std::int64_t(anchor);
        if (position < 0 || std::size_t(position) + length > genome.Bases.size()) continue;
        std::vector<int> fromThree;
        for (std::size_t i = 0; i < length && int(fromThree.size()) < fewest; ++i) {
          if (genome.Bases[std::size_t(position) + i] != probe[i]) {
            fromThree.push_back(minus ? int(i) + 1 : int(length - i));
          }
        }
        if (int(fromThree.size()) < fewest) {
          fewest = int(fromThree.size());
          std::sort(fromThree.begin(), fromThree.end());
          best.FromThree = std::move(fromThree);
          best.Found = true;
          best.InSeed = !best.FromThree.empty() && best.FromThree.front() <= kSeedLength;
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
    if (!site.Found || !site.FromThree.empty()) found.push_back(std::move(site));
  }
  return found;
}

bool TVariantGenomes::SeedClean(std::string_view primer53) const {
  for (const TVariantMismatch& site : Mismatches(primer53)) {
    if (site.InSeed) return false;
  }
  return true;
}

}  // namespace vardelo
