#pragma once

#include <string_view>

#include <QString>

namespace vardelo {

// The Qt-free layers' texts are Latin-1 bytes.
inline QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

}  // namespace vardelo
