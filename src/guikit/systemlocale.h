#pragma once

#include <string>

#include <QDate>
#include <QLocale>
#include <QString>

namespace vardelo {

// The user's decimal separator as one Latin-1 character; '.' when it has no such form.
inline char SystemDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  return point.size() == 1 && point.at(0).unicode() < 256 ? static_cast<char>(point.at(0).unicode()) : '.';
}

// Today in the user's short date format, Latin-1.
inline std::string SystemShortDate() {
  return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toLatin1().toStdString();
}

}  // namespace vardelo
