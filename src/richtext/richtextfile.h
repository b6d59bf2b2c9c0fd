#pragma once

#include <string>

#include "richtext/richdocument.h"

namespace vardelo {

// True when the file name ends in exactly ".rtf" (letter case counts).
bool IsRtfFileName(const std::string& path);

// Writes the document as RTF when IsRtfFileName(path), else as plain text, replacing any old file
// atomically. Throws TFileError.
void SaveRichTextFile(const std::string& path, const TRichDocument& document);

// Writes the document as RTF whatever the file name. Throws TFileError.
void SaveRtfFile(const std::string& path, const TRichDocument& document);

// Loads a file as RTF when it starts with "{\rtf", else as plain text. Throws TFileError when the
// file cannot be read.
TRichDocument LoadRichTextFile(const std::string& path);

}  // namespace vardelo
