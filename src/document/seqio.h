#pragma once

#include <string>

#include "document/seqrecord.h"

namespace vardelo {

// Readers: empty record.sequence first; fill it (and for some formats record.name) when the file
// exists. They report nothing: an empty sequence is the signal that nothing was found.
void ReadFasta(const std::string& path, TSeqRecord& record);
void ReadEmbl(const std::string& path, TSeqRecord& record);
void ReadGenBank(const std::string& path, TSeqRecord& record);
void ReadPir(const std::string& path, TSeqRecord& record);
void ReadGcg(const std::string& path, TSeqRecord& record);

// Writers: write the first record.length characters of record.sequence with CR LF line ends, only
// when the sequence is non-empty, through a temporary file and a rename. Throw TFileError on failure.
// `shortDate` is the user's short date text (GCG header and title line).
void WriteFasta(const std::string& path, const TSeqRecord& record);
void WritePir(const std::string& path, const TSeqRecord& record);
void WritePlain(const std::string& path, const TSeqRecord& record);
void WriteGcg(const std::string& path, const TSeqRecord& record, const std::string& shortDate);

}  // namespace vardelo
