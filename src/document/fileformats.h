#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "document/seqrecord.h"

namespace vardelo {

// Reads as the readers of seqio.h do.
using TSeqReader = void (*)(const std::string& path, TSeqRecord& record, std::string* readError);
// Writes as the writers of seqio.h do; `shortDate` is asked only by a format that writes a date.
using TSeqWriter = void (*)(const std::string& path, const TSeqRecord& record,
                            const std::function<std::string()>& shortDate);

// A file format, chosen by the extension of the file name.
struct TFileFormat {
  std::string_view extension;   // as FileExtension gives it, matched case-sensitively; "" for none
  std::string_view filterName;  // its name in the file dialogs; "" keeps it out of them
  TSeqReader read = nullptr;    // nullptr: no sequence is read from it
  TSeqWriter write = nullptr;   // nullptr: no sequence is saved in it
  // The project file: the document with its primers, read and written by TPrimerMolInfo alone.
  bool project = false;

  bool CanOpen() const { return project || read != nullptr; }
  bool CanSave() const { return project || write != nullptr; }
};

// Every format the documents know; the file dialogs list the named ones in this order.
std::span<const TFileFormat> FileFormats();
// The format of `extension`; nullptr for an extension no format has.
const TFileFormat* FindFileFormat(std::string_view extension);
// The format a file named `path` is opened with: that of its extension, or for a name ending in
// ".gz" that of the extension before it when that format reads sequences (projects are never
// compressed); nullptr when there is none.
const TFileFormat* FindFileFormatOf(std::string_view path);
// True when the extension of `path` is the project file's.
bool IsProjectFile(std::string_view path);

}  // namespace vardelo
