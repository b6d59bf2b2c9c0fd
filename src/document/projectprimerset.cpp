/*
 * Stores a primer set in a project's INI section as one key per primer BED row, and reads it back.
 * A row that cannot be parsed becomes a file error that names the row's key.
 */
#include "document/projectprimerset.h"

#include <vector>

#include "fileio/fileerror.h"
#include "panel/primertable.h"
#include "settings/inifile.h"

namespace vardelo {

void WriteProjectPrimerSet(IniFile& project, const TPrimerSet& set) {
  // Erasing first drops keys left over from a larger earlier set. When the formatted text is
  // empty, the loop writes nothing and the section stays gone.
  project.EraseSection(kPrimerSetSection);
  const std::string rows = FormatPrimerBed(set);
  std::size_t index = 0;
  for (std::size_t start = 0; start < rows.size(); ++index) {
    const std::size_t end = rows.find('\n', start);
    project.WriteString(kPrimerSetSection, "Primer" + std::to_string(index), rows.substr(start, end - start));
    start = end + 1;
  }
}

TPrimerSet ReadProjectPrimerSet(const IniFile& project) {
  const std::vector<std::string> keys = project.ReadSection(kPrimerSetSection);
  if (keys.empty()) return {};
  // The rows are the values in file order; the reader's line N is the section's N-th key.
  std::string rows;
  for (const std::string& entry : project.ReadSectionValues(kPrimerSetSection)) {
    const std::size_t equals = entry.find('=');
    rows.append(entry, equals == std::string::npos ? entry.size() : equals + 1);
    rows += '\n';
  }
  try {
    return PairPrimers(ReadPrimerBed(rows));
  } catch (const TPrimerTableError& error) {
    const std::size_t line = std::size_t(error.Line());
    const std::string where = line >= 1 && line <= keys.size() ? " " + keys[line - 1] : "";
    throw TFileError(project.Path(),
                     "[" + std::string(kPrimerSetSection) + "]" + where + ": " + error.Reason());
  }
}

}  // namespace vardelo
