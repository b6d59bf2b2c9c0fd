#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fileio/fileio.h"

namespace vardelo {

// The extension of gzip-compressed files; the extension before it names the format inside.
inline constexpr std::string_view kGzipExtension = ".gz";

// True when the file name `path` ends in ".gz".
bool HasGzipName(std::string_view path);

// The bytes that `compressed` inflates to; several gzip members (as bgzip writes) are joined.
// The size is checked while inflating, so output beyond `maxSize` is never held. Throws
// TFileError(path, reason) for data that is not gzip, corrupt or truncated, or inflates beyond it.
std::string InflateGzip(const std::string& path, std::string_view compressed,
                        std::uintmax_t maxSize = kMaxReadableFileSize);

}  // namespace vardelo
