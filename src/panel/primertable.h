#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "panel/primerset.h"

namespace vardelo {

// The longest primer a table may hold; longer text is refused rather than slowing the matrix down.
inline constexpr std::size_t kLongestSetPrimer = 200;

// A primer table that cannot be read: what() is "line N: reason" (line 0 for the table as a whole).
class TPrimerTableError final : public std::runtime_error {
 public:
  TPrimerTableError(int line, const std::string& reason)
      : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + reason : reason),
        m_line(line),
        m_reason(reason) {}
  int Line() const { return m_line; }
  // what() without the line.
  const std::string& Reason() const { return m_reason; }

 private:
  int m_line = 0;
  std::string m_reason;
};

// One primer as a table row gives it, before the rows are paired.
struct TPrimerRow {
  int line = 0;  // 1-based
  std::string name;
  std::string sequence;  // upper case; empty when a 6-column BED has none
  std::string pool;      // as written; empty for none
  std::optional<TRecordSpan> site;
};

// The rows of a TSV whose first line names its columns: "name" and "seq" or "sequence" required,
// "pool" optional, any others ignored. Throws TPrimerTableError.
std::vector<TPrimerRow> ReadPrimerTsv(std::string_view text);

// The rows of a primer BED of 6 or 7 tab-separated columns, chrom start end name pool strand
// [sequence]; "#", "track" and "browser" lines are skipped. Chrom "." (what FormatPrimerBed writes
// for an unknown site) gives no site, pool "." no pool. Throws TPrimerTableError.
std::vector<TPrimerRow> ReadPrimerBed(std::string_view text);

// The pairs the names form (see ParsePrimerName), in order of first appearance. A pair's pool is the
// one its primers name; pools named by positive numbers keep their numbers, others are numbered in
// order of appearance. Throws TPrimerTableError for a name that names no side, a duplicate name, a
// pair without one of its sides, primers of one pair in two pools or on two records.
TPrimerSet PairPrimers(const std::vector<TPrimerRow>& rows);

// The set in a table file: a primer BED for ".bed" (".bed.gz"), a TSV otherwise. Throws TFileError
// for a file that cannot be read and TPrimerTableError for one that cannot be understood.
TPrimerSet ReadPrimerSet(const std::string& path);

// The 7-column primer BED of the set, one line per primer in set order, LF line ends; chrom "." and
// start = end = 0 where a primer's site is unknown, "." for a pair without a pool.
std::string FormatPrimerBed(const TPrimerSet& set);

// A TSV of name, pool and seq columns with a header line, LF line ends.
std::string FormatPrimerTsv(const TPrimerSet& set);

}  // namespace vardelo
