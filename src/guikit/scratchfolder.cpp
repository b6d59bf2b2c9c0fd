#include "guikit/scratchfolder.h"

#include <QDir>
#include <QFileInfo>

#include "guikit/prompt.h"

namespace vardelo {

namespace {

// The file itself may not exist yet: its folder is resolved instead.
QString ResolvedFolder(const QString& folder) {
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

}  // namespace

bool IsInScratchFolder(const QString& path, const QString& scratchDir) {
  if (path.isEmpty() || scratchDir.isEmpty()) return false;
  const QString scratch = ResolvedFolder(scratchDir) + QLatin1Char('/');
  const QString folder = ResolvedFolder(QFileInfo(path).absolutePath()) + QLatin1Char('/');
  return folder.startsWith(scratch);
}

bool ConfirmSaveTarget(TPrompt& prompt, const QString& path, const QString& scratchDir) {
  if (!IsInScratchFolder(path, scratchDir)) return true;
  return prompt.AskOkCancel(QStringLiteral("%1\n\nThis is the folder of temporary files, which is emptied "
                                           "when the program ends: the file would be lost. Save there "
                                           "anyway?")
                                .arg(QDir::toNativeSeparators(path))) == TPromptAnswer::Ok;
}

}  // namespace vardelo
