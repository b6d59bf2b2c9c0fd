#pragma once

#include <QString>

namespace vardelo {

// Where ApplicationDir comes from; the start-up reports nothing of it, tests check it.
enum class TApplicationDirSource { Environment, Executable, UserConfig };

struct TApplicationDirChoice {
  QString Dir;  // with a trailing separator
  TApplicationDirSource Source = TApplicationDirSource::Executable;
  QString ScratchDir;  // the document windows' scratch files, with a trailing separator
};

// The folder of Config.ini and Defaults.ini: `home` (VARDELO_HOME) when set; else, for an installed
// program (`executableDir`/../share/vardelo holds Config.ini and no Config.ini is beside the
// executable) or an `executableDir` that is not writable, `userConfigDir`, which is created and seeded
// with Config.ini and Defaults.ini from `executableDir` (or its ../share/vardelo) when it lacks them;
// else `executableDir`, so a build runs in place. Scratch files go to `userCacheDir` with
// `userConfigDir` (when given), else to Temp/ in the chosen folder; the scratch folder is created.
TApplicationDirChoice ChooseApplicationDir(const QString& home, const QString& executableDir,
                                           const QString& userConfigDir,
                                           const QString& userCacheDir = QString());

// ChooseApplicationDir with VARDELO_HOME, the executable's folder and the per-user XDG folders.
TApplicationDirChoice ResolveApplicationDir();

// Deletes every file in `folder` (not sub-folders, not recursing); what cannot be deleted stays
// without a message. Returns the number of files deleted.
int EmptyScratchFolder(const QString& folder);

// EmptyScratchFolder of `applicationDir`/Temp.
int EmptyTempFolder(const QString& applicationDir);

}  // namespace vardelo
