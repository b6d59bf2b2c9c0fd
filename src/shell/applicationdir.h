#pragma once

#include <QString>

namespace vardelo {

// Where ApplicationDir comes from; the start-up reports nothing of it, tests check it.
enum class TApplicationDirSource { Environment, Executable, UserConfig };

struct TApplicationDirChoice {
  QString Dir;  // with a trailing separator
  TApplicationDirSource Source = TApplicationDirSource::Executable;
};

// The folder of Config.ini, Defaults.ini and Temp/: `home` (VARDELO_HOME) when set, else
// `executableDir` when it is writable, else `userConfigDir`, which is created and seeded with
// Config.ini and Defaults.ini from `executableDir` (or its ../share/vardelo) when it lacks them.
// A missing Temp/ is created in the chosen folder.
TApplicationDirChoice ChooseApplicationDir(const QString& home, const QString& executableDir,
                                           const QString& userConfigDir);

// ChooseApplicationDir with VARDELO_HOME, the executable's folder and the per-user XDG folder.
TApplicationDirChoice ResolveApplicationDir();

// Deletes every file in `applicationDir`/Temp (not sub-folders, not recursing); what cannot be
// deleted stays without a message. Returns the number of files deleted.
int EmptyTempFolder(const QString& applicationDir);

}  // namespace vardelo
