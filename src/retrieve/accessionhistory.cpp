#include "retrieve/accessionhistory.h"

#include <algorithm>
#include <cctype>

#include "fileio/fileio.h"

namespace vardelo::retrieve {

namespace {

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool TAccessionHistory::Contains(std::string_view accession) const {
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [&](const std::string& e) { return SameText(e, accession); });
}

void TAccessionHistory::Add(std::string_view accession) {
  if (!Contains(accession)) m_entries.emplace_back(accession);
}

void TAccessionHistory::Remove(std::string_view accession) {
  std::erase_if(m_entries, [&](const std::string& e) { return SameText(e, accession); });
}

TAccessionHistory TAccessionHistory::Load(const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  std::vector<std::string> entries;
  std::size_t start = 0;
  while (start < bytes.size()) {
    auto end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    entries.push_back(std::move(line));
    start = end + 1;
  }
  return TAccessionHistory(std::move(entries));
}

void TAccessionHistory::Save(const std::string& path) const {
  std::string bytes;
  for (const std::string& e : m_entries) bytes += e + "\r\n";
  WriteFileAtomically(path, bytes);
}

}  // namespace vardelo::retrieve
