#pragma once

#include <QString>
#include <QStringList>

namespace vardelo {

// The manual's file name.
QString HelpFileName();

// Where the manual is looked for, first match wins: beside the executable, and the documentation
// folder beside the program's folder (installed, or where the build writes the manual).
QStringList HelpFolders();

// The manual in the first of `folders` that holds it; empty when none does.
QString FindHelpFile(const QStringList& folders);

// "No program to show the help file was found." with the file's path.
QString HelpNotShownText(const QString& path);

}  // namespace vardelo
