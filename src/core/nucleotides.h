#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vardelo {

// The 15-letter IUPAC alphabet and its complement, position by position.
inline constexpr std::string_view kAlphabet = "ATCGNMRWSYKVHDB";
inline constexpr std::string_view kComplementAlphabet = "TAGCNMRWSYKVHDB";

// The document's input filter: upper-cases, trims blanks and control characters at both ends, keeps
// only alphabet letters and writes the base-by-base complement. When nothing is left after trimming,
// `sequence` is emptied and `complement` is left as it was. `extendedBases` is accepted but has no
// effect: the whole alphabet is always kept. With `upperCase` false both outputs are lower case.
void FilterSequence(std::string_view text, bool extendedBases, bool upperCase, std::string& sequence,
                    std::string& complement);
// The same filter, `text` becoming the sequence, so that a chromosome is not held twice.
void FilterSequenceInPlace(std::string& text, bool upperCase, std::string& complement);

// The letter in upper case when it is a to z; any other character as it is.
constexpr char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Strict complement: A<->T, C<->G in either case; every other character becomes 'N'.
std::string ComplementBases(std::string_view text);
// ComplementBases of one letter.
char ComplementBase(char base);

// Number of G, C, g and c characters.
std::int32_t CountGC(std::string_view text);

// After trimming blanks and control characters, the number of characters other than ACGTacgt.
std::int32_t CountUnresolved(std::string_view text);

// Sum of the per-base weights in g/mol (either case; other characters add 0), 32-bit accumulation.
float MolecularWeight(std::string_view text);

// Integer sum of the per-base extinction coefficients at 260 nm in L/(mol·cm). 64 bits wide: a
// 32-bit sum overflows beyond about 140 kb, and whole sequences are summed too.
std::int64_t ExtinctionCoefficient(std::string_view text);

// µM of primer in a solution of absorbance 1 at 260 nm; 0 when the coefficient is 0.
double ConcentrationPerA260(std::int64_t extinction);
// µg of single-stranded DNA per ml at absorbance 1; 0 when the coefficient is 0.
double MicrogramsPerA260(float molecularWeight, std::int64_t extinction);

// True only for the upper-case Watson-Crick pairs (A,T), (T,A), (C,G), (G,C).
constexpr bool IsComplementary(char a, char b) {
  return (a == 'A' && b == 'T') || (a == 'T' && b == 'A') || (a == 'C' && b == 'G') || (a == 'G' && b == 'C');
}

// Masks mono- and dinucleotide repeats of at least `n` bases with 'N' in `sequence` (case-sensitive),
// then rewrites `complement` as ComplementBases(sequence).
void MaskRepeats(std::string& sequence, std::string& complement, int n);

// Plain reversal, used for the 5'->3' form of a lower primer.
std::string Reverse(std::string_view text);

}  // namespace vardelo
