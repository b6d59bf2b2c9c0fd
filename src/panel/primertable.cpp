#include "panel/primertable.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "fileio/fileio.h"

namespace vardelo {

namespace {

// BED's mark for an empty field.
constexpr std::string_view kUnknownRecord = ".";
constexpr std::string_view kNoPool = ".";

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The text's lines without their CR LF or LF ends, each with its 1-based number.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    visit(++number, line);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

// A "track" or "browser" line of a BED file (words parted by blanks), not a record of a chrom named so.
bool IsBedHeader(std::string_view line) {
  for (const std::string_view word : {"track", "browser"}) {
    if (line.substr(0, word.size()) == word && (line.size() == word.size() || line[word.size()] == ' '))
      return true;
  }
  return false;
}

bool IsSkipped(std::string_view line) {
  const std::string_view text = Trim(line);
  return text.empty() || text.front() == '#';
}

// Upper case, U read as T; letters only, as IUPAC codes are (they pair with nothing).
std::string PrimerSequence(int line, std::string_view field) {
  const std::string_view text = Trim(field);
  if (text.size() > kLongestSetPrimer)
    throw TPrimerTableError(line, "a primer longer than " + std::to_string(kLongestSetPrimer) + " bases");
  std::string sequence;
  sequence.reserve(text.size());
  for (const char c : text) {
    if (!std::isalpha(static_cast<unsigned char>(c)))
      throw TPrimerTableError(line, "the sequence holds a character that is not a base");
    const char upper = char(std::toupper(static_cast<unsigned char>(c)));
    sequence.push_back(upper == 'U' ? 'T' : upper);
  }
  return sequence;
}

std::string PrimerName(int line, std::string_view field) {
  const std::string_view name = Trim(field);
  if (name.empty()) throw TPrimerTableError(line, "a primer without a name");
  return std::string(name);
}

std::int64_t Coordinate(int line, std::string_view field) {
  const std::string_view text = Trim(field);
  std::int64_t value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 0)
    throw TPrimerTableError(line, "start and end must be whole numbers of 0 or more");
  return value;
}

int ColumnOf(const std::vector<std::string_view>& header, std::initializer_list<std::string_view> names) {
  for (std::size_t i = 0; i < header.size(); ++i) {
    std::string column(Trim(header[i]));
    std::transform(column.begin(), column.end(), column.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (std::find(names.begin(), names.end(), column) != names.end()) return int(i);
  }
  return -1;
}

std::string_view Field(const std::vector<std::string_view>& fields, int column) {
  return column >= 0 && std::size_t(column) < fields.size() ? fields[std::size_t(column)]
                                                            : std::string_view{};
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::vector<TPrimerRow> ReadPrimerTsv(std::string_view text) {
  std::vector<TPrimerRow> rows;
  std::vector<std::string_view> header;
  int nameColumn = -1;
  int sequenceColumn = -1;
  int poolColumn = -1;
  ForEachLine(text, [&](int number, std::string_view line) {
    if (IsSkipped(line)) return;
    const std::vector<std::string_view> fields = SplitTabs(line);
    if (header.empty()) {
      header = fields;
      nameColumn = ColumnOf(header, {"name"});
      sequenceColumn = ColumnOf(header, {"seq", "sequence"});
      poolColumn = ColumnOf(header, {"pool"});
      if (nameColumn < 0 || sequenceColumn < 0)
        throw TPrimerTableError(number, "the header line must name a \"name\" and a \"seq\" column");
      return;
    }
    if (fields.size() <= std::size_t(std::max(nameColumn, sequenceColumn)))
      throw TPrimerTableError(number, "fewer columns than the header names");
    TPrimerRow row;
    row.line = number;
    row.name = PrimerName(number, Field(fields, nameColumn));
    row.sequence = PrimerSequence(number, Field(fields, sequenceColumn));
    if (row.sequence.empty()) throw TPrimerTableError(number, "a primer without a sequence");
    row.pool = std::string(Trim(Field(fields, poolColumn)));
    rows.push_back(std::move(row));
  });
  if (header.empty()) throw TPrimerTableError(0, "no header line");
  return rows;
}

std::vector<TPrimerRow> ReadPrimerBed(std::string_view text) {
  std::vector<TPrimerRow> rows;
  ForEachLine(text, [&](int number, std::string_view line) {
    if (IsSkipped(line) || IsBedHeader(line)) return;
    const std::vector<std::string_view> fields = SplitTabs(line);
    if (fields.size() != 6 && fields.size() != 7)
      throw TPrimerTableError(number, "a primer BED line has 6 or 7 tab-separated columns");
    TPrimerRow row;
    row.line = number;
    const std::string_view chrom = Trim(fields[0]);
    if (chrom.empty()) throw TPrimerTableError(number, "a primer without a record name");
    const TRecordSpan site{std::string(chrom), Coordinate(number, fields[1]), Coordinate(number, fields[2])};
    if (site.end < site.start) throw TPrimerTableError(number, "the end lies before the start");
    if (chrom != kUnknownRecord) row.site = site;
    row.name = PrimerName(number, fields[3]);
    row.pool = std::string(Trim(fields[4]));
    if (row.pool == kNoPool) row.pool.clear();
    const std::string_view strand = Trim(fields[5]);
    if (strand != "+" && strand != "-" && strand != ".")
      throw TPrimerTableError(number, "the strand must be +, - or .");
    if (fields.size() == 7) row.sequence = PrimerSequence(number, fields[6]);
    rows.push_back(std::move(row));
  });
  return rows;
}

TPrimerSet ReadPrimerSet(const std::string& path) {
  const std::string text = ReadFileContent(path);
  const std::string_view name =
      EndsWith(path, ".gz") ? std::string_view(path).substr(0, path.size() - 3) : path;
  return PairPrimers(EndsWith(name, ".bed") ? ReadPrimerBed(text) : ReadPrimerTsv(text));
}

std::string FormatPrimerBed(const TPrimerSet& set) {
  std::string text;
  for (const TSetPair& pair : set.pairs) {
    const std::string pool = pair.pool > 0 ? set.PoolName(pair.pool) : std::string(kNoPool);
    for (const TSetPrimer& primer : pair.primers) {
      const TRecordSpan site = primer.site.value_or(TRecordSpan{std::string(kUnknownRecord), 0, 0});
      text += site.chrom + '\t' + std::to_string(site.start) + '\t' + std::to_string(site.end) + '\t' +
              primer.name + '\t' + pool + '\t' + (primer.side == TPrimerSide::Upper ? '+' : '-') + '\t' +
              primer.sequence + '\n';
    }
  }
  return text;
}

std::string FormatPrimerTsv(const TPrimerSet& set) {
  std::string text = "name\tpool\tseq\n";
  for (const TSetPair& pair : set.pairs) {
    const std::string pool = pair.pool > 0 ? set.PoolName(pair.pool) : "";
    for (const TSetPrimer& primer : pair.primers)
      text += primer.name + '\t' + pool + '\t' + primer.sequence + '\n';
  }
  return text;
}

}  // namespace vardelo
