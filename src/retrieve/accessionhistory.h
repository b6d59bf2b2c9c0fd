#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vardelo::retrieve {

inline constexpr std::string_view kHistoryFileName = "history.dat";

// The accessions that were found, in list order; compared without regard to letter case.
class TAccessionHistory {
 public:
  TAccessionHistory() = default;
  explicit TAccessionHistory(std::vector<std::string> entries) : m_entries(std::move(entries)) {}

  const std::vector<std::string>& Entries() const { return m_entries; }
  bool Contains(std::string_view accession) const;
  // Appends unless already held.
  void Add(std::string_view accession);
  void Remove(std::string_view accession);

  // One accession per line; CR LF and LF ends alike. Throws TFileError when the file cannot be read.
  static TAccessionHistory Load(const std::string& path);
  // Throws TFileError.
  void Save(const std::string& path) const;

 private:
  std::vector<std::string> m_entries;
};

}  // namespace vardelo::retrieve
