#include "batch/mergeshards.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "batch/batchoutputs.h"
#include "batch/targetlist.h"

namespace vardelo {

namespace {

struct TParsedShard {
  const TShardTable* Source = nullptr;
  std::string Provenance;  // without the shard line
  std::string Columns;
  TShard Shard;
  std::int64_t Total = -1;
  std::vector<std::pair<std::int64_t, std::string_view>> Rows;  // index, line with its end
};

[[noreturn]] void Refuse(const TShardTable& table, const std::string& reason) {
  throw TMergeError(table.Path + ": " + reason);
}

std::int64_t LeadingNumber(std::string_view text) {
  std::int64_t value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && (end == text.data() + text.size() || *end == '\t' || *end == '\n') ? value
                                                                                                    : -1;
}

TParsedShard Parse(const TShardTable& table) {
  TParsedShard shard;
  shard.Source = &table;
  std::string_view rest = table.Text;
  bool hasShardLine = false;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const std::string_view line = rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1);
    rest.remove_prefix(line.size());
    if (line.back() != '\n') Refuse(table, "the last line is cut short");
    if (line[0] == '#') {
      if (!shard.Columns.empty()) Refuse(table, "a '#' line among the rows");
      if (line.rfind(kShardLinePrefix, 0) == 0) {
        const std::string_view given =
            line.substr(kShardLinePrefix.size(), line.size() - kShardLinePrefix.size() - 1);
        if (hasShardLine || !ParseShard(given, shard.Shard)) Refuse(table, "a bad shard line");
        hasShardLine = true;
        continue;
      }
      if (line.rfind(kTargetsLinePrefix, 0) == 0) {
        shard.Total = LeadingNumber(line.substr(kTargetsLinePrefix.size()));
      }
      shard.Provenance += line;
    } else if (shard.Columns.empty()) {
      shard.Columns = line;
    } else {
      const std::int64_t index = LeadingNumber(line);
      if (index < 1 || (shard.Total >= 0 && index > shard.Total))
        Refuse(table, "a row without a target index");
      shard.Rows.emplace_back(index, line);
    }
  }
  if (shard.Provenance.rfind("# vardelo-cli batch ", 0) != 0 || shard.Total < 0 || shard.Columns.empty()) {
    Refuse(table, "not a pair table of vardelo-cli batch");
  }
  if (!hasShardLine) Refuse(table, "not a shard (no \"# shard I/N\" line)");
  for (const auto& [index, line] : shard.Rows) {
    if (!shard.Shard.Keeps(index - 1))
      Refuse(table, "target " + std::to_string(index) + " is not of this shard");
  }
  return shard;
}

// The line of `a` that `b` does not have, for the message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t from = 0;
  while (from < a.size()) {
    const std::size_t end = a.find('\n', from);
    const std::string line = a.substr(from, end - from);
    if (b.find(line + "\n") == std::string::npos) return line;
    from = end + 1;
  }
  return "the columns";
}

}  // namespace

std::string MergeShardTables(const std::vector<TShardTable>& tables) {
  if (tables.empty()) throw TMergeError("no shard given");
  std::vector<TParsedShard> shards;
  shards.reserve(tables.size());
  for (const TShardTable& table : tables) shards.push_back(Parse(table));
  const TParsedShard& first = shards.front();
  std::vector<const TParsedShard*> byIndex(static_cast<std::size_t>(first.Shard.Count), nullptr);
  for (const TParsedShard& shard : shards) {
    if (shard.Provenance != first.Provenance || shard.Columns != first.Columns) {
      Refuse(*shard.Source,
             "not of the same run as " + first.Source->Path + " (" +
                 FirstDifference(shard.Provenance + shard.Columns, first.Provenance + first.Columns) + ")");
    }
    if (shard.Shard.Count != first.Shard.Count) {
      Refuse(*shard.Source, "shard of " + std::to_string(shard.Shard.Count) + ", not of " +
                                std::to_string(first.Shard.Count));
    }
    const TParsedShard*& slot = byIndex[static_cast<std::size_t>(shard.Shard.Index - 1)];
    if (slot != nullptr) {
      Refuse(*shard.Source, "shard " + std::to_string(shard.Shard.Index) + "/" +
                                std::to_string(shard.Shard.Count) + " given twice (also " +
                                slot->Source->Path + ")");
    }
    slot = &shard;
  }
  for (std::size_t i = 0; i < byIndex.size(); ++i) {
    if (byIndex[i] == nullptr) {
      throw TMergeError("shard " + std::to_string(i + 1) + "/" + std::to_string(first.Shard.Count) +
                        " is missing");
    }
  }
  std::vector<std::pair<std::int64_t, std::string_view>> rows;
  for (const TParsedShard& shard : shards) rows.insert(rows.end(), shard.Rows.begin(), shard.Rows.end());
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::int64_t expected = 1;
  std::string out = first.Provenance + first.Columns;
  for (const auto& [index, line] : rows) {
    if (index > expected) break;
    if (index == expected) ++expected;
    out += line;
  }
  if (expected <= first.Total) {
    const TParsedShard& owner = *byIndex[static_cast<std::size_t>((expected - 1) % first.Shard.Count)];
    Refuse(*owner.Source, "target " + std::to_string(expected) + " has no row (a shard cut short?)");
  }
  return out;
}

}  // namespace vardelo
