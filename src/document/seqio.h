#pragma once

#include <string>

#include "document/seqrecord.h"
#include "fileio/fileerror.h"

namespace vardelo {

// Readers: empty record.sequence first; fill it (and for some formats record.name) when the file
// exists. They throw nothing: an empty sequence is the signal that nothing was found. When the file
// exists but cannot be loaded (unreadable, a folder, over 1 GB), `readError` receives
// "<path>: <reason>" for the caller's message; otherwise it is emptied.
void ReadFasta(const std::string& path, TSeqRecord& record, std::string* readError = nullptr);
void ReadEmbl(const std::string& path, TSeqRecord& record, std::string* readError = nullptr);
void ReadGenBank(const std::string& path, TSeqRecord& record, std::string* readError = nullptr);
void ReadPir(const std::string& path, TSeqRecord& record, std::string* readError = nullptr);
void ReadGcg(const std::string& path, TSeqRecord& record, std::string* readError = nullptr);

// Writers: write the first record.length characters of record.sequence (all of it when longer) with
// CR LF line ends, through a temporary file and a rename. When that text is empty nothing is written
// and an existing file stays. Line breaks in the name become blanks. Throw TFileError on failure.
// `shortDate` is the user's short date text (GCG header and title line).
void WriteFasta(const std::string& path, const TSeqRecord& record);
void WritePir(const std::string& path, const TSeqRecord& record);
void WritePlain(const std::string& path, const TSeqRecord& record);
void WriteGcg(const std::string& path, const TSeqRecord& record, const std::string& shortDate);

}  // namespace vardelo
