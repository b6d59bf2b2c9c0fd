/*
 * Hands a primer over to the separate Tessaron program. TessaronText builds the message,
 * TessaronRecord frames it behind a little-endian kind and size header, and SendToTessaron writes
 * the frame over a local socket. StartTessaron launches the program and reports failure with
 * numeric codes.
 */
#include "docwindow/tessaronexport.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QtEndian>

namespace vardelo {

namespace {
constexpr int kStarted = 33;
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kBadFormat = 11;
constexpr int kNoAssociation = 31;

// Splits at the last forward or back slash, so both path styles lose their folder: "a/b\c.seq"
// gives "c.seq".
std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

std::string TessaronText(const std::string& primer53, const std::string& fileName, bool upper) {
  return primer53 + " + " + BaseName(fileName) + (upper ? " -  Upper primer" : " -  Lower primer");
}

QByteArray TessaronRecord(const std::string& text) {
  QByteArray record;
  // The size counts the trailing zero byte: a 10-character text is sent with size 11, making a
  // record of 19 bytes.
  const auto size = static_cast<std::uint32_t>(text.size() + 1);
  char word[4];
  qToLittleEndian(kTessaronRecordKind, word);
  record.append(word, 4);
  qToLittleEndian(size, word);
  record.append(word, 4);
  record.append(text.data(), qsizetype(text.size()));
  record.append('\0');
  return record;
}

bool SendToTessaron(const QByteArray& record, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(QString::fromLatin1(kTessaronServerName));
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(record);
  const bool written = socket.waitForBytesWritten(timeoutMs);
  socket.disconnectFromServer();
  // The disconnect can complete later, once pending data is written; waiting here lets it finish
  // before the socket goes out of scope.
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
  return written;
}

int StartTessaron(const QString& path) {
  if (path.trimmed().isEmpty()) return kFileNotFound;
  const QFileInfo info(path);
  // A missing file inside an existing folder gives file not found; a missing folder gives path not
  // found.
  if (!info.exists()) return info.absoluteDir().exists() ? kFileNotFound : kPathNotFound;
  if (info.isDir() || !info.isReadable()) return kAccessDenied;
  if (!info.isExecutable()) return kNoAssociation;
  if (!QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath())) return kBadFormat;
  return kStarted;
}

}  // namespace vardelo
