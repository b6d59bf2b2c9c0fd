#include "tilewindow/tileservices.h"

#include <utility>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "guikit/pathbytes.h"
#include "settings/inifile.h"

namespace vardelo {

TDialogTileServices::TDialogTileServices(QWidget* parent, TPrompt& prompt, QString configPath,
                                         std::function<QString()> workingDir,
                                         std::function<void(const QString&)> setWorkingDir)
    : m_parent(parent),
      m_prompt(prompt),
      m_configPath(std::move(configPath)),
      m_workingDir(std::move(workingDir)),
      m_setWorkingDir(std::move(setWorkingDir)) {}

QString TDialogTileServices::Remember(const QString& path) {
  if (!path.isEmpty()) m_setWorkingDir(QFileInfo(path).absolutePath());
  return path;
}

QString TDialogTileServices::AskFastaFile(const QString& title) {
  return Remember(QFileDialog::getOpenFileName(
      m_parent, title, m_workingDir(),
      QStringLiteral("FASTA files (*.fa *.fasta *.fna *.fst *.fa.gz *.fasta.gz *.fna.gz);;All files (*)")));
}

QString TDialogTileServices::AskExportPrefix(const QString& suggestedName) {
  // Several files share the name; the dialog asks before replacing any of them, not this one.
  QFileDialog dialog(m_parent, QStringLiteral("Export tile scheme"), m_workingDir());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.selectFile(suggestedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return Remember(dialog.selectedFiles().constFirst());
}

TTileChoices TDialogTileServices::ReadChoices() {
  return ReadTileChoices(IniFile(PathToBytes(m_configPath)));
}

void TDialogTileServices::WriteChoices(const TTileChoices& choices) {
  IniFile config(PathToBytes(m_configPath));
  TIniUpdate update(config);
  WriteTileChoices(config, choices);
  update.Commit();
}

}  // namespace vardelo
