#include "core/nucleotides.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace vardelo {

namespace {

// Index of each byte in the alphabet, -1 when it is not a nucleotide letter (upper case only).
constexpr std::array<int, 256> MakeAlphabetIndex() {
  std::array<int, 256> index{};
  for (int& i : index) i = -1;
  for (std::size_t j = 0; j < kAlphabet.size(); ++j) index[static_cast<unsigned char>(kAlphabet[j])] = int(j);
  return index;
}
constexpr auto kAlphabetIndex = MakeAlphabetIndex();

constexpr bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string_view Trim(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsBlankOrControl(text[first])) ++first;
  while (last > first && IsBlankOrControl(text[last - 1])) --last;
  return text.substr(first, last - first);
}

struct TBaseConstants {
  float weight = 0;
  std::int32_t extinction = 0;
};

constexpr TBaseConstants BaseConstants(char c) {
  switch (AsciiUpper(c)) {
    case 'A':
      return {313.21F, 15200};
    case 'C':
      return {289.18F, 7050};
    case 'G':
      return {329.21F, 12010};
    case 'T':
      return {304.2F, 8400};
    default:
      return {};
  }
}

}  // namespace

void FilterSequenceInPlace(std::string& text, bool upperCase, std::string& complement) {
  // Blanks and control characters are no alphabet letters: dropping them all trims the ends too.
  if (Trim(text).empty()) {
    text.clear();
    return;
  }
  std::size_t kept = 0;
  for (const char raw : text) {
    const int j = kAlphabetIndex[static_cast<unsigned char>(AsciiUpper(raw))];
    if (j >= 0) text[kept++] = kAlphabet[std::size_t(j)];
  }
  text.resize(kept);
  complement.resize(kept);
  for (std::size_t i = 0; i < kept; ++i) {
    complement[i] = kComplementAlphabet[std::size_t(kAlphabetIndex[static_cast<unsigned char>(text[i])])];
  }
  if (!upperCase) {
    std::transform(text.begin(), text.end(), text.begin(), AsciiLower);
    std::transform(complement.begin(), complement.end(), complement.begin(), AsciiLower);
  }
}

void FilterSequence(std::string_view text, bool /*extendedBases*/, bool upperCase, std::string& sequence,
                    std::string& complement) {
  if (Trim(text).empty()) {
    sequence.clear();
    return;
  }
  sequence.assign(text);
  FilterSequenceInPlace(sequence, upperCase, complement);
}

// ComplementBases letter by letter: A<->T, C<->G in either case, N for every other byte.
constexpr std::array<char, 256> MakeStrictComplements() {
  std::array<char, 256> table{};
  for (char& c : table) c = 'N';
  table['A'] = 'T';
  table['C'] = 'G';
  table['G'] = 'C';
  table['T'] = 'A';
  table['a'] = 't';
  table['c'] = 'g';
  table['g'] = 'c';
  table['t'] = 'a';
  return table;
}
constexpr auto kStrictComplements = MakeStrictComplements();

char ComplementBase(char base) { return kStrictComplements[static_cast<unsigned char>(base)]; }

std::string ComplementBases(std::string_view text) {
  std::string result(text.size(), 'N');
  std::transform(text.begin(), text.end(), result.begin(),
                 [](char c) { return kStrictComplements[static_cast<unsigned char>(c)]; });
  return result;
}

std::int32_t CountGC(std::string_view text) {
  std::int32_t count = 0;
  for (const char c : text) count += (c == 'G' || c == 'C' || c == 'g' || c == 'c') ? 1 : 0;
  return count;
}

std::int32_t CountUnresolved(std::string_view text) {
  std::int32_t count = 0;
  for (const char c : Trim(text)) {
    const char u = AsciiUpper(c);
    count += (u == 'A' || u == 'C' || u == 'G' || u == 'T') ? 0 : 1;
  }
  return count;
}

float MolecularWeight(std::string_view text) {
  // Accumulated in single precision on purpose: the reported weights carry its rounding.
  float sum = 0;
  for (const char c : text) sum += BaseConstants(c).weight;
  return sum;
}

std::int64_t ExtinctionCoefficient(std::string_view text) {
  std::int64_t sum = 0;
  for (const char c : text) sum += BaseConstants(c).extinction;
  return sum;
}

double ConcentrationPerA260(std::int64_t extinction) {
  return extinction > 0 ? 1000000.0 / double(extinction) : 0.0;
}

double MicrogramsPerA260(float molecularWeight, std::int64_t extinction) {
  return extinction > 0 ? double(molecularWeight) * 1000.0 / double(extinction) : 0.0;
}

namespace {

// One bit for each letter of a text, with the next marked and unmarked letter found a word at a time.
class TLetterMarks {
 public:
  explicit TLetterMarks(std::size_t size) : m_size(size), m_words(size / 64 + 1, 0) {}
  void Mark(std::size_t i) { m_words[i / 64] |= std::uint64_t{1} << (i % 64); }
  // The first marked letter at or after `i`, or the text's size.
  std::size_t NextMarked(std::size_t i) const { return Next(i, 0); }
  std::size_t NextUnmarked(std::size_t i) const { return Next(i, ~std::uint64_t{0}); }

 private:
  std::size_t Next(std::size_t i, std::uint64_t flip) const {
    if (i >= m_size) return m_size;
    std::size_t word = i / 64;
    std::uint64_t bits = (m_words[word] ^ flip) & (~std::uint64_t{0} << (i % 64));
    while (bits == 0) {
      if (++word >= m_words.size()) return m_size;
      bits = m_words[word] ^ flip;
    }
    return std::min(m_size, word * 64 + std::size_t(__builtin_ctzll(bits)));
  }

  std::size_t m_size;
  std::vector<std::uint64_t> m_words;
};

}  // namespace

void MaskRepeats(std::string& sequence, std::string& complement, int n) {
  static constexpr std::array<std::string_view, 10> kPatterns = {"A",  "T",  "C",  "G",  "AT",
                                                                 "CT", "GT", "AC", "GC", "AG"};
  const std::size_t size = sequence.size();
  if (n <= 0) {
    complement = ComplementBases(sequence);
    return;
  }
  // Every core is a stretch of the shortest core's length or more made of at most two of A, C, G and
  // T, and masking never makes one: one pass over the sequence as given marks the letters of windows
  // of that length with at most two letters, and only runs of marked letters are searched below. A
  // bit a letter: a chromosome has millions of such runs.
  const std::size_t shortest = n >= 2 ? std::size_t(n / 2 * 2) : 1;
  TLetterMarks marks(size);
  {
    std::size_t markedUntil = 0;
    std::array<std::size_t, 5> counts{};  // A, C, G, T, anything else in the window
    const auto slot = [](char c) {
      switch (c) {
        case 'A':
          return 0;
        case 'C':
          return 1;
        case 'G':
          return 2;
        case 'T':
          return 3;
        default:
          return 4;
      }
    };
    for (std::size_t i = 0; i < size; ++i) {
      ++counts[std::size_t(slot(sequence[i]))];
      if (i + 1 < shortest) continue;
      const std::size_t begin = i + 1 - shortest;
      const int letters = (counts[0] > 0) + (counts[1] > 0) + (counts[2] > 0) + (counts[3] > 0);
      if (counts[4] == 0 && letters <= 2) {
        for (std::size_t k = std::max(begin, markedUntil); k <= i; ++k) marks.Mark(k);
        markedUntil = i + 1;
      }
      --counts[std::size_t(slot(sequence[begin]))];
    }
  }
  for (const std::string_view pattern : kPatterns) {
    const int repeats = pattern.size() == 1 ? n : n / 2;
    if (repeats <= 0) continue;  // an empty core would match everywhere and never end
    const std::size_t coreLength = pattern.size() * std::size_t(repeats);
    const std::string reversed(pattern.rbegin(), pattern.rend());

    // Leftmost start of the core (the pattern `repeats` times) from `from` on, compared from its
    // right end: a letter that is neither of the pattern's letters rules out every start that covers
    // it, so the search jumps past it.
    const char first = pattern.front();
    const char second = pattern.back();
    const auto findCore = [&](std::size_t from) {
      for (std::size_t begin = marks.NextMarked(from); begin < size;) {
        const std::size_t end = marks.NextUnmarked(begin);
        for (std::size_t p = begin; p + coreLength <= end;) {
          std::size_t j = coreLength;
          // The core's letter at offset k is `first` for even k, `second` for odd k.
          while (j > 0 && sequence[p + j - 1] == ((j - 1) % 2 == 0 ? first : second)) --j;
          if (j == 0) return p;
          const char c = sequence[p + j - 1];
          p += (c != first && c != second) ? j : 1;
        }
        begin = marks.NextMarked(end);
      }
      return std::string::npos;
    };

    // Masking only turns letters into N, so no new occurrence can appear before the last one found:
    // resuming there gives the same result as searching from the start, without quadratic cost.
    std::size_t from = 0;
    for (;;) {
      const std::size_t start = findCore(from);
      if (start == std::string::npos) break;
      std::size_t count = std::size_t(n);
      for (std::size_t i = start + coreLength; i < size; ++i) {
        const std::string_view window = std::string_view(sequence).substr(i, pattern.size());
        if (window != pattern && window != reversed) break;
        ++count;
      }
      const std::size_t end = std::min(size, start + count);
      std::fill(sequence.begin() + std::ptrdiff_t(start), sequence.begin() + std::ptrdiff_t(end), 'N');
      from = start;
    }
  }
  complement = ComplementBases(sequence);
}

std::string Reverse(std::string_view text) { return std::string(text.rbegin(), text.rend()); }

}  // namespace vardelo
