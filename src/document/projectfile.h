#pragma once

#include <string>

#include "document/primerrecord.h"
#include "document/seqrecord.h"
#include "fileio/fileerror.h"
#include "panel/primerset.h"

namespace vardelo {

class IniFile;

// Writes sections "PrimerPair" and "Sequence" of a project file (".vdp") as its last two sections;
// other sections stay. The whole of sequence.sequence is stored (not the name); when it is empty
// nothing is written. One write through a temporary file; throws TFileError on failure.
void WriteProjectFile(const std::string& path, const TSeqRecord& sequence, const TPrimerRecord& upper,
                      const TPrimerRecord& lower);
// The same sections into `project`, which the caller holds in an update (TIniUpdate) and commits, so
// that other sections can go into the same write.
void WriteProjectSections(IniFile& project, const TSeqRecord& sequence, const TPrimerRecord& upper,
                          const TPrimerRecord& lower);

// Reads them back: the "Sequence" values in file order joined by CR LF (the filter drops the breaks),
// file name = path, name empty. A missing file or section gives an empty sequence; a missing
// "PrimerPair" gives unfixed primers with empty text, position -1 and length -1. Never throws for
// an unreadable file (it reads as empty).
void ReadProjectFile(const std::string& path, TSeqRecord& sequence, TPrimerRecord& upper,
                     TPrimerRecord& lower);
// The same, with the project's primer set (empty when it has none). This one throws TFileError for a
// primer set section that cannot be read.
void ReadProjectFile(const std::string& path, TSeqRecord& sequence, TPrimerRecord& upper,
                     TPrimerRecord& lower, TPrimerSet& set);

}  // namespace vardelo
