#pragma once

#include <string>
#include <string_view>

#include "panel/primerset.h"

namespace vardelo {

class IniFile;

// The section of a project file that keeps the document's primer set: one 7-column primer BED row
// (the table that amplicon-scheme tools exchange) per key Primer0, Primer1, ...
inline constexpr std::string_view kPrimerSetSection = "PrimerSet";

// Writes `set` into `project` as its section; an empty set removes the section and touches nothing
// else, so a project without a set keeps the bytes that older versions wrote.
void WriteProjectPrimerSet(IniFile& project, const TPrimerSet& set);

// The set of the section; empty when the file has none. Every key of the section counts, in file
// order, whatever its name. Throws TFileError(project's path, "[PrimerSet] KEY: reason") for a row
// that cannot be read.
TPrimerSet ReadProjectPrimerSet(const IniFile& project);

}  // namespace vardelo
