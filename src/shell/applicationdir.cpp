#include "shell/applicationdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "guikit/latin1.h"
#include "settings/settingskeys.h"

namespace vardelo {

namespace {

QString WithSeparator(const QString& folder) {
  QString dir = QDir::cleanPath(QDir(folder).absolutePath());
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return dir;
}

void SeedFromShipped(const QString& target, const QString& executableDir) {
  const QStringList sources{WithSeparator(executableDir),
                            WithSeparator(executableDir + QStringLiteral("/../share/vardelo"))};
  for (const auto name : {settings::kConfigFileName, settings::kDefaultsFileName}) {
    const QString destination = target + Latin1(name);
    if (QFileInfo::exists(destination)) continue;
    for (const QString& source : sources) {
      if (QFile::copy(source + Latin1(name), destination)) {
        // Shipped files may be read-only; the copy must take the program's writes.
        QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner);
        break;
      }
    }
  }
}

}  // namespace

TApplicationDirChoice ChooseApplicationDir(const QString& home, const QString& executableDir,
                                           const QString& userConfigDir, const QString& userCacheDir) {
  TApplicationDirChoice choice;
  const QString configName = Latin1(settings::kConfigFileName);
  const bool installed =
      !QFileInfo::exists(WithSeparator(executableDir) + configName) &&
      QFileInfo::exists(WithSeparator(executableDir + QStringLiteral("/../share/vardelo")) + configName);
  if (!home.isEmpty()) {
    choice.Dir = WithSeparator(home);
    choice.Source = TApplicationDirSource::Environment;
  } else if (!installed && QFileInfo(executableDir).isWritable()) {
    choice.Dir = WithSeparator(executableDir);
    choice.Source = TApplicationDirSource::Executable;
  } else {
    choice.Dir = WithSeparator(userConfigDir);
    choice.Source = TApplicationDirSource::UserConfig;
    QDir().mkpath(choice.Dir);
    SeedFromShipped(choice.Dir, executableDir);
  }
  const bool userScratch = choice.Source == TApplicationDirSource::UserConfig && !userCacheDir.isEmpty();
  choice.ScratchDir = userScratch ? WithSeparator(userCacheDir)
                                  : choice.Dir + Latin1(settings::kTempFolderName) + QLatin1Char('/');
  QDir().mkpath(choice.ScratchDir);
  return choice;
}

TApplicationDirChoice ResolveApplicationDir() {
  return ChooseApplicationDir(
      qEnvironmentVariable("VARDELO_HOME"), QCoreApplication::applicationDirPath(),
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/vardelo"),
      QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/vardelo"));
}

int EmptyScratchFolder(const QString& folder) {
  QDir temp(folder);
  if (!temp.exists()) return 0;
  int deleted = 0;
  const auto files = temp.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& name : files) {
    if (temp.remove(name)) ++deleted;
  }
  return deleted;
}

int EmptyTempFolder(const QString& applicationDir) {
  return EmptyScratchFolder(applicationDir + Latin1(settings::kTempFolderName));
}

}  // namespace vardelo
