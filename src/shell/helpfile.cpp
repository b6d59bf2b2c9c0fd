#include "shell/helpfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vardelo {

QString HelpFileName() { return QStringLiteral("VardeloHelp.html"); }

QStringList HelpFolders() {
  const QString folder = QCoreApplication::applicationDirPath();
  return {folder, QDir::cleanPath(folder + QStringLiteral("/../share/doc/vardelo"))};
}

QString FindHelpFile(const QStringList& folders) {
  for (const QString& folder : folders) {
    const QString path = QDir(folder).filePath(HelpFileName());
    if (QFileInfo(path).isFile()) return QDir::cleanPath(path);
  }
  return {};
}

QString HelpNotShownText(const QString& path) {
  return QStringLiteral("No program to show the help file was found.\nThe help file is %1")
      .arg(QDir::toNativeSeparators(path));
}

}  // namespace vardelo
