#pragma once
// The real-file table (realdata/expected.tsv): which molecule name and how many nucleotide letters a
// reader following the program's rules must yield for each sample file.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vardelo::testing {

struct TExpectedFile {
  std::filesystem::path path;
  std::string relativePath;
  std::string name;  // blanks significant
  int letters = 0;
};

// expected.tsv writes a backslash as \\, a tab as \t and other bytes as \xNN.
inline std::string UnescapeExpected(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
    } else if (text[i + 1] == 't') {
      out += '\t';
      ++i;
    } else if (text[i + 1] == 'x' && i + 3 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      out += text[i + 1];
      ++i;
    }
  }
  return out;
}

// The rows of the table beside `publicDir`; empty when the sample folder or the table is absent.
inline std::vector<TExpectedFile> ReadExpectedTable(const std::filesystem::path& publicDir) {
  const std::filesystem::path table = publicDir.parent_path() / "expected.tsv";
  std::vector<TExpectedFile> rows;
  if (!std::filesystem::is_directory(publicDir) || !std::filesystem::exists(table)) return rows;
  std::ifstream in(table);
  std::string line;
  std::getline(in, line);  // column titles
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::vector<std::string> fields;
    for (std::size_t pos = 0;;) {
      const std::size_t tab = line.find('\t', pos);
      fields.push_back(line.substr(pos, tab - pos));
      if (tab == std::string::npos) break;
      pos = tab + 1;
    }
    if (fields.size() < 4) continue;
    rows.push_back({publicDir.parent_path() / fields[0], fields[0], UnescapeExpected(fields[2]),
                    std::stoi(fields[3])});
  }
  return rows;
}

}  // namespace vardelo::testing
