#include "batch/targetlist.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "batch/fastarecordstream.h"
#include "core/nucleotides.h"
#include "fileio/fileio.h"

namespace vardelo {

namespace {

// Upper case, and N for a byte outside the nucleotide alphabet, so positions stay those of the file.
void NormalizeBases(std::string& bases) {
  for (char& c : bases) {
    c = AsciiUpper(c);
    if (kAlphabet.find(c) == std::string_view::npos) c = 'N';
  }
}

std::optional<std::int64_t> ParseWhole(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "A-B" with 1 <= A <= B below 2^31.
bool ParseSpan(std::string_view text, std::int32_t& low, std::int32_t& high) {
  const auto dash = text.find('-');
  if (dash == std::string_view::npos) return false;
  const auto a = ParseWhole(text.substr(0, dash));
  const auto b = ParseWhole(text.substr(dash + 1));
  if (!a || !b || *a < 1 || *b < *a || *b > INT32_MAX) return false;
  low = static_cast<std::int32_t>(*a);
  high = static_cast<std::int32_t>(*b);
  return true;
}

std::vector<std::string_view> SplitWords(std::string_view text, char separator) {
  std::vector<std::string_view> words;
  std::size_t from = 0;
  while (from <= text.size()) {
    const auto end = text.find(separator, from);
    const auto stop = end == std::string_view::npos ? text.size() : end;
    words.push_back(text.substr(from, stop - from));
    from = stop + 1;
  }
  return words;
}

std::uint32_t Crc32(std::string_view bytes) {
  uLong sum = crc32(0, nullptr, 0);
  while (!bytes.empty()) {
    const auto part = static_cast<uInt>(std::min<std::size_t>(bytes.size(), 1U << 30));
    sum = crc32(sum, reinterpret_cast<const Bytef*>(bytes.data()), part);
    bytes.remove_prefix(part);
  }
  return static_cast<std::uint32_t>(sum);
}

std::string Crc32Text(std::uint32_t sum) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", sum);
  return std::string("crc32:") + text;
}

bool IsSkippedBedLine(std::string_view line) {
  return line.empty() || line[0] == '#' || line.rfind("track", 0) == 0 || line.rfind("browser", 0) == 0;
}

}  // namespace

bool ParseShard(std::string_view text, TShard& shard) {
  std::size_t cut = text.find('/');
  std::size_t width = 1;
  if (cut == std::string_view::npos) {
    cut = text.find("-of-");
    width = 4;
  }
  if (cut == std::string_view::npos) return false;
  const auto index = ParseWhole(text.substr(0, cut));
  const auto count = ParseWhole(text.substr(cut + width));
  if (!index || !count || *index < 1 || *index > *count || *count > 1000000) return false;
  shard.Index = static_cast<std::int32_t>(*index);
  shard.Count = static_cast<std::int32_t>(*count);
  return true;
}

void ApplyTargetWords(std::string_view words, TBatchTarget& target) {
  for (std::string_view word : SplitWords(words, ' ')) {
    if (word.rfind("region=", 0) == 0) {
      if (!ParseSpan(word.substr(7), target.RegionStart, target.RegionStop) ||
          target.RegionStop > static_cast<std::int64_t>(target.Sequence.size())) {
        target.RegionStart = target.RegionStop = 0;
        target.Problem = "bad_region";
      }
    } else if (word.rfind("product=", 0) == 0) {
      if (!ParseSpan(word.substr(8), target.ProductMin, target.ProductMax)) {
        target.ProductMin = target.ProductMax = 0;
        target.Problem = "bad_product";
      }
    }
  }
}

void MakeNamesUnique(std::vector<std::string>& names) {
  std::set<std::string> used(names.begin(), names.end());
  std::set<std::string> seen;
  for (std::size_t k = 0; k < names.size(); ++k) {
    std::string& name = names[k];
    if (name.empty()) name = "target" + std::to_string(k + 1);
    if (seen.insert(name).second) continue;
    for (int suffix = 2;; ++suffix) {
      const std::string candidate = name + "." + std::to_string(suffix);
      if (used.count(candidate) == 0 && seen.count(candidate) == 0) {
        name = candidate;
        seen.insert(name);
        break;
      }
    }
  }
}

TTargetList ReadFastaTargets(const std::string& path, const TShard& shard) {
  TTargetList list;
  TFastaRecordStream stream(path);
  std::int64_t ordinal = 0;
  stream.KeepSequenceOf([&](const std::string&) { return shard.Keeps(ordinal); });
  std::vector<std::string> names;
  TFastaRecord record;
  while (stream.Next(record)) {
    names.push_back(record.Name);
    if (shard.Keeps(ordinal)) {
      TBatchTarget target;
      target.Ordinal = ordinal;
      target.Sequence = std::move(record.Sequence);
      NormalizeBases(target.Sequence);
      ApplyTargetWords(record.Description, target);
      list.Targets.push_back(std::move(target));
    }
    ++ordinal;
  }
  MakeNamesUnique(names);
  for (TBatchTarget& target : list.Targets) {
    target.Name = target.Chrom = names[static_cast<std::size_t>(target.Ordinal)];
  }
  list.Total = ordinal;
  list.Checksums = "targets " + Crc32Text(stream.Checksum());
  return list;
}

std::vector<TBedRow> ParseBedRows(std::string_view text) {
  std::vector<TBedRow> rows;
  std::int64_t lineNumber = 0;
  for (std::string_view line : SplitWords(text, '\n')) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (IsSkippedBedLine(line)) continue;
    std::vector<std::string_view> fields = SplitWords(line, '\t');
    // Some BED files are separated by blanks; a name never holds one there.
    if (fields.size() < 3) fields = SplitWords(line, ' ');
    fields.erase(std::remove(fields.begin(), fields.end(), std::string_view()), fields.end());
    TBedRow row;
    if (fields.size() >= 3) {
      row.Chrom = fields[0];
      const auto start = ParseWhole(fields[1]);
      const auto end = ParseWhole(fields[2]);
      if (start && end && *start >= 0 && *end > *start) {
        row.Start = *start;
        row.End = *end;
      } else {
        row.Problem = "bad_bed_row";
      }
      if (fields.size() >= 4) row.Name = fields[3];
    } else {
      row.Problem = "bad_bed_row";
    }
    if (row.Name.empty()) {
      row.Name = row.Problem.empty()
                     ? row.Chrom + ":" + std::to_string(row.Start) + "-" + std::to_string(row.End)
                     : "line" + std::to_string(lineNumber);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

TTargetList ReadBedTargets(const std::string& bedPath, const std::string& genomePath, std::int32_t flank,
                           const TShard& shard) {
  TTargetList list;
  const std::string bed = ReadFileContent(bedPath);
  const std::vector<TBedRow> rows = ParseBedRows(bed);
  std::vector<std::string> names;
  for (const TBedRow& row : rows) names.push_back(row.Name);
  MakeNamesUnique(names);
  // The rows of the shard by chromosome, so that each record is cut as it passes.
  std::map<std::string, std::vector<std::size_t>, std::less<>> byChrom;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const auto ordinal = static_cast<std::int64_t>(k);
    if (!shard.Keeps(ordinal)) continue;
    TBatchTarget target;
    target.Ordinal = ordinal;
    target.Name = names[k];
    target.Chrom = rows[k].Chrom;
    target.Problem = rows[k].Problem;
    if (target.Problem.empty()) {
      target.Problem = "chrom_not_found";
      byChrom[rows[k].Chrom].push_back(list.Targets.size());
    }
    list.Targets.push_back(std::move(target));
  }
  TFastaRecordStream genome(genomePath);
  genome.KeepSequenceOf([&](const std::string& name) { return byChrom.count(name) > 0; });
  std::set<std::string> cut;
  TFastaRecord record;
  while (genome.Next(record)) {
    const auto found = byChrom.find(record.Name);
    if (found == byChrom.end() || !cut.insert(record.Name).second) continue;
    const auto length = static_cast<std::int64_t>(record.Sequence.size());
    for (const std::size_t k : found->second) {
      TBatchTarget& target = list.Targets[k];
      const TBedRow& row = rows[static_cast<std::size_t>(target.Ordinal)];
      if (row.End > length) {
        target.Problem = "region_outside_chrom";
        continue;
      }
      target.Problem.clear();
      target.Offset = std::max<std::int64_t>(row.Start - flank, 0);
      const std::int64_t stop = std::min<std::int64_t>(row.End + flank, length);
      target.Sequence = record.Sequence.substr(static_cast<std::size_t>(target.Offset),
                                               static_cast<std::size_t>(stop - target.Offset));
      NormalizeBases(target.Sequence);
      if (stop - target.Offset > INT32_MAX) {
        target.Problem = "region_too_long";
        target.Sequence.clear();
        continue;
      }
      target.RegionStart = static_cast<std::int32_t>(row.Start - target.Offset + 1);
      target.RegionStop = static_cast<std::int32_t>(row.End - target.Offset);
    }
  }
  list.Total = static_cast<std::int64_t>(rows.size());
  list.Checksums = "targets " + Crc32Text(Crc32(bed)) + " genome " + Crc32Text(genome.Checksum());
  return list;
}

}  // namespace vardelo
