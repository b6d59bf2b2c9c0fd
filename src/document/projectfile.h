#pragma once

#include <string>

#include "document/primerrecord.h"
#include "document/seqrecord.h"
#include "fileio/fileerror.h"

namespace vardelo {

// Writes sections "PrimerPair" and "Sequence" of a project file (".vdp"); other sections stay.
// Throws TFileError on failure.
void WriteProjectFile(const std::string& path, const TSeqRecord& sequence, const TPrimerRecord& upper,
                      const TPrimerRecord& lower);

// Reads them back; a missing file or section gives an empty sequence and default primers.
void ReadProjectFile(const std::string& path, TSeqRecord& sequence, TPrimerRecord& upper,
                     TPrimerRecord& lower);

}  // namespace vardelo
