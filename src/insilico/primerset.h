#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vardelo {

// One primer of the tube, 5'->3' in upper-case A, C, G, T.
struct TInSilicoPrimer {
  std::string Name;
  std::string Sequence;
};

// The primers of a file's text: FASTA (names from the headers' first words) or a table of lines
// with a name and a sequence, separated by tabs, commas, semicolons or spaces; further columns, blank
// lines, lines starting with '#' and a first line whose second column is not a sequence (a heading)
// are skipped. Sequences are taken in either case. Throws TFileError(path, reason) for a text with
// no primer, a sequence with letters other than A, C, G, T, or one shorter than `minLength` or
// longer than 100 bases.
std::vector<TInSilicoPrimer> ParsePrimers(std::string_view text, const std::string& path, int minLength);

// What keeps `primer` from the tube (letters other than A, C, G, T; fewer than `minLength` or more
// than 100 bases), or nothing.
std::optional<std::string> PrimerProblem(const TInSilicoPrimer& primer, int minLength);

// ParsePrimers over the file at `path` (at most 16 MB; ".gz" is inflated).
std::vector<TInSilicoPrimer> ReadPrimerFile(const std::string& path, int minLength);

}  // namespace vardelo
