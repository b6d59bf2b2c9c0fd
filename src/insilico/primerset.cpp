#include "insilico/primerset.h"

#include <algorithm>
#include <cctype>

#include "fileio/fileio.h"

namespace vardelo {

namespace {

constexpr std::size_t kMaxPrimerLength = 100;
constexpr std::uintmax_t kMaxPrimerFileSize = std::uintmax_t{16} << 20;

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

bool IsSequence(std::string_view text) {
  return !text.empty() && Upper(text).find_first_not_of("ACGT") == std::string::npos;
}

std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
  return line;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(Trimmed(text.substr(0, end)));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

std::vector<std::string_view> Columns(std::string_view line) {
  std::vector<std::string_view> columns;
  const auto separator = [](char c) { return c == '\t' || c == ',' || c == ';' || c == ' '; };
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && separator(line[i])) ++i;
    std::size_t end = i;
    while (end < line.size() && !separator(line[end])) ++end;
    if (end > i) columns.push_back(line.substr(i, end - i));
    i = end;
  }
  return columns;
}

std::vector<TInSilicoPrimer> ParseFasta(const std::vector<std::string_view>& lines) {
  std::vector<TInSilicoPrimer> primers;
  for (const std::string_view line : lines) {
    if (!line.empty() && line.front() == '>') {
      const std::vector<std::string_view> words = Columns(Trimmed(line.substr(1)));
      primers.push_back(
          {words.empty() ? "primer" + std::to_string(primers.size() + 1) : std::string(words[0]), {}});
    } else if (!primers.empty()) {
      for (const char c : line)
        if (!std::isspace(static_cast<unsigned char>(c))) primers.back().Sequence += c;
    }
  }
  return primers;
}

std::vector<TInSilicoPrimer> ParseTable(const std::vector<std::string_view>& lines, const std::string& path) {
  std::vector<TInSilicoPrimer> primers;
  bool first = true;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string_view line = lines[n];
    if (line.empty() || line.front() == '#') continue;
    const std::vector<std::string_view> columns = Columns(line);
    const bool heading = first && (columns.size() < 2 || !IsSequence(columns[1]));
    first = false;
    if (heading) continue;
    if (columns.size() < 2) {
      throw TFileError(path, "line " + std::to_string(n + 1) + ": expected a name and a sequence");
    }
    primers.push_back({std::string(columns[0]), std::string(columns[1])});
  }
  return primers;
}

}  // namespace

std::optional<std::string> PrimerProblem(const TInSilicoPrimer& primer, int minLength) {
  const std::string what = "primer " + primer.Name.substr(0, 100) + ": ";
  if (!IsSequence(primer.Sequence)) return what + "only A, C, G and T may make a primer";
  if (primer.Sequence.size() < static_cast<std::size_t>(minLength) ||
      primer.Sequence.size() > kMaxPrimerLength) {
    return what + "a primer has " + std::to_string(minLength) + " to " + std::to_string(kMaxPrimerLength) +
           " bases";
  }
  return std::nullopt;
}

std::vector<TInSilicoPrimer> ParsePrimers(std::string_view text, const std::string& path, int minLength) {
  const std::vector<std::string_view> lines = Lines(text);
  const auto firstLine =
      std::find_if(lines.begin(), lines.end(), [](std::string_view l) { return !l.empty(); });
  const bool fasta = firstLine != lines.end() && firstLine->front() == '>';
  std::vector<TInSilicoPrimer> primers = fasta ? ParseFasta(lines) : ParseTable(lines, path);
  if (primers.empty()) throw TFileError(path, "No primer in the file");
  for (TInSilicoPrimer& primer : primers) {
    primer.Sequence = Upper(primer.Sequence);
    if (const auto problem = PrimerProblem(primer, minLength)) throw TFileError(path, *problem);
  }
  return primers;
}

std::vector<TInSilicoPrimer> ReadPrimerFile(const std::string& path, int minLength) {
  if (CheckReadableFile(path) > kMaxPrimerFileSize)
    throw TFileError(path, "File is too large for a primer list");
  return ParsePrimers(ReadFileContent(path), path, minLength);
}

}  // namespace vardelo
