/*
 * Reads and writes a project in an INI file. "PrimerPair" holds each primer's fixed flag, text,
 * place and length under the prefixes Primer1 and Primer2. "Sequence" holds the text cut into
 * numbered pieces. Writers erase both sections and write them again so they end up last. Readers
 * reset every output before looking at the file.
 */
#include "document/projectfile.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "document/projectprimerset.h"
#include "settings/inifile.h"

namespace vardelo {

namespace {

constexpr std::string_view kPrimerSection = "PrimerPair";
constexpr std::string_view kSequenceSection = "Sequence";
// Characters per "Sequence" key.
constexpr std::size_t kPieceLength = 50;

std::string Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return std::string(text);
}

void WritePrimer(IniFile& ini, std::string_view prefix, const TPrimerRecord& primer) {
  const std::string key(prefix);
  ini.WriteBool(kPrimerSection, key + "Fixed", primer.fixed);
  ini.WriteString(kPrimerSection, key, Trimmed(primer.sequence));
  ini.WriteInteger(kPrimerSection, key + "Pos", primer.position);
  ini.WriteInteger(kPrimerSection, key + "Length", primer.length);
}

TPrimerRecord ReadPrimer(const IniFile& ini, std::string_view prefix) {
  const std::string key(prefix);
  TPrimerRecord primer;
  primer.fixed = ini.ReadBool(kPrimerSection, key + "Fixed", false);
  primer.sequence = ini.ReadString(kPrimerSection, key, "");
  // Filled here because the writer does not store the reversed text.
  primer.reversed.assign(primer.sequence.rbegin(), primer.sequence.rend());
  primer.position = ini.ReadInteger(kPrimerSection, key + "Pos", -1);
  // A missing length reads as -1, unlike TPrimerRecord's default of 0.
  primer.length = ini.ReadInteger(kPrimerSection, key + "Length", -1);
  return primer;
}

void ReadProject(const std::string& path, TSeqRecord& sequence, TPrimerRecord& upper, TPrimerRecord& lower,
                 TPrimerSet* set) {
  sequence.sequence.clear();
  sequence.name.clear();
  upper = TPrimerRecord();
  // Outputs begin with length -1 and no place, matching what a file without a "PrimerPair" section
  // yields.
  upper.length = -1;
  lower = upper;
  if (set) *set = TPrimerSet();
  std::error_code ec;
  // An empty path or a missing file leaves the cleared outputs and no file name, without an error.
  if (path.empty() || !std::filesystem::exists(path, ec)) return;
  sequence.fileName = path;
  IniFile ini(path);
  // Parse the file once for all the reads; leaving without Commit writes nothing.
  const TIniUpdate hold(ini);
  if (set) *set = ReadProjectPrimerSet(ini);
  if (ini.SectionExists(kPrimerSection)) {
    upper = ReadPrimer(ini, "Primer1");
    lower = ReadPrimer(ini, "Primer2");
  }
  // Key names are not interpreted: every line of the section counts, in file order.
  bool first = true;
  // Each value is whatever follows the first '='; a line without '=' is taken whole.
  for (const std::string& line : ini.ReadSectionValues(kSequenceSection)) {
    // Pieces are joined by CRLF: "Line0=ACGT" and "Line1=GG" give "ACGT\r\nGG".
    if (!first) sequence.sequence += "\r\n";
    first = false;
    const std::size_t equals = line.find('=');
    sequence.sequence.append(line, equals == std::string::npos ? 0 : equals + 1);
  }
}

}  // namespace

void WriteProjectFile(const std::string& path, const TSeqRecord& sequence, const TPrimerRecord& upper,
                      const TPrimerRecord& lower) {
  // An empty sequence writes nothing and leaves the file as it was.
  if (sequence.sequence.empty()) return;
  IniFile ini(path);
  // One write for the whole project: a long sequence holds many thousand keys.
  TIniUpdate update(ini);
  WriteProjectSections(ini, sequence, upper, lower);
  update.Commit();
}

void WriteProjectSections(IniFile& ini, const TSeqRecord& sequence, const TPrimerRecord& upper,
                          const TPrimerRecord& lower) {
  if (sequence.sequence.empty()) return;
  // Erased sections are written anew at the end, so these two become the file's last sections.
  ini.EraseSection(kPrimerSection);
  WritePrimer(ini, "Primer1", upper);
  WritePrimer(ini, "Primer2", lower);
  ini.EraseSection(kSequenceSection);
  const std::string_view text = sequence.sequence;
  // A 120-character text becomes Line0 (0..49), Line1 (50..99) and Line2 (100..119).
  for (std::size_t i = 0; i * kPieceLength < text.size(); ++i) {
    ini.WriteString(kSequenceSection, "Line" + std::to_string(i),
                    text.substr(i * kPieceLength, kPieceLength));
  }
}

void ReadProjectFile(const std::string& path, TSeqRecord& sequence, TPrimerRecord& upper,
                     TPrimerRecord& lower) {
  ReadProject(path, sequence, upper, lower, nullptr);
}

void ReadProjectFile(const std::string& path, TSeqRecord& sequence, TPrimerRecord& upper,
                     TPrimerRecord& lower, TPrimerSet& set) {
  ReadProject(path, sequence, upper, lower, &set);
}

}  // namespace vardelo
