#pragma once

#include <string>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vardelo {

// The Qt-free layers hold paths as the file system's bytes, not as Latin-1 text: a name in another
// script must survive the round trip through a std::string.
inline QString PathFromBytes(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

inline std::string PathToBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace vardelo
