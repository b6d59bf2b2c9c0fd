#pragma once

#include <cstdint>
#include <string>

#include <QByteArray>
#include <QString>

namespace vardelo {

// The local socket name under which a running Tessaron takes records.
inline constexpr const char* kTessaronServerName = "TMainTessaronForm";
// The record kind of a primer hand-over.
inline constexpr std::uint32_t kTessaronRecordKind = 1;

// The hand-over text: primer 5'->3', " + ", the file name without its folder, then " -  Upper primer"
// or " -  Lower primer" (two blanks after the dash). Latin-1 bytes.
std::string TessaronText(const std::string& primer53, const std::string& fileName, bool upper);

// The record: uint32 kind 1, uint32 size (text length + 1), the text and one zero byte; little endian.
QByteArray TessaronRecord(const std::string& text);

// Delivers `record` to a running Tessaron; false when none answers within `timeoutMs`.
bool SendToTessaron(const QByteArray& record, int timeoutMs = 1000);

// Starts the program at `path` detached, without arguments. Returns a value above 32 on success,
// otherwise the classic start failure code: 2 file not found, 3 path not found, 5 access denied,
// 11 bad format, 31 no association (a file that is not a program).
int StartTessaron(const QString& path);

}  // namespace vardelo
