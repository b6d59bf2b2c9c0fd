#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fileio/fileerror.h"

namespace vardelo {

// Files larger than this are refused by every reader instead of exhausting memory.
inline constexpr std::uintmax_t kMaxReadableFileSize = std::uintmax_t{1} << 30;

// Reads a whole file as bytes. Throws TFileError for a missing, unreadable, oversized file or a folder.
std::string ReadFileBytes(const std::string& path);

// ReadFileBytes, inflated when the name ends in ".gz" (see gzip.h); the 1 GB bound applies to the
// inflated bytes too.
std::string ReadFileContent(const std::string& path);

// Throws the TFileError that ReadFileBytes would throw for `path` before it reads a byte (missing,
// a folder, not a regular file, over `maxSize` bytes, cannot be opened); returns the file's size
// otherwise. A reader that streams the file may lift the size limit.
std::uintmax_t CheckReadableFile(const std::string& path, std::uintmax_t maxSize = kMaxReadableFileSize);

// True when `path` names an existing regular file (or a link to one).
bool RegularFileExists(const std::string& path);

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over `path`,
// so a failed write leaves any old file whole. Throws TFileError naming the path and the reason.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace vardelo
