/*
 * Implements the panel windows' services with Qt file dialogs parented to the given widget. Each
 * dialog opens in the folder returned by the working-folder callback. Remember passes a chosen
 * file's folder, or a chosen folder itself, to the setter callback, so the next dialog starts
 * there. Settings rereads Config.ini on every call, using the decimal separator given at
 * construction.
 */
#include "panelwindow/panelservices.h"

#include <utility>

#include <QFileDialog>
#include <QFileInfo>

#include "guikit/pathbytes.h"
#include "settings/inifile.h"

namespace vardelo {

namespace {

// Qt filter strings: entries are separated by ";;", and each is a label followed by its glob
// patterns in parentheses.
const QString kTableFilter = QStringLiteral("Primer tables (*.tsv *.txt *.bed);;All files (*)");
const QString kExportFilter = QStringLiteral("Primer table (*.tsv);;Primer BED (*.bed)");

}  // namespace

TDialogPanelServices::TDialogPanelServices(QWidget* parent, TPrompt& prompt, QString configPath,
                                           char decimalSeparator, std::function<QString()> workingDir,
                                           std::function<void(const QString&)> setWorkingDir)
    : m_parent(parent),
      m_prompt(prompt),
      m_configPath(std::move(configPath)),
      m_decimalSeparator(decimalSeparator),
      m_workingDir(std::move(workingDir)),
      m_setWorkingDir(std::move(setWorkingDir)) {}

QString TDialogPanelServices::Remember(const QString& path, bool folder) {
  // A cancelled dialog returns an empty path, which leaves the working folder unchanged; for a
  // file, its absolute directory is stored instead of the file itself.
  if (!path.isEmpty()) m_setWorkingDir(folder ? path : QFileInfo(path).absolutePath());
  return path;
}

QString TDialogPanelServices::AskImportFile() {
  return Remember(QFileDialog::getOpenFileName(m_parent, QStringLiteral("Import primer set"), m_workingDir(),
                                               kTableFilter),
                  false);
}

QString TDialogPanelServices::AskExportFile(const QString& suggestedName) {
  QFileDialog dialog(m_parent, QStringLiteral("Export primer set"), m_workingDir(), kExportFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("tsv"));
  dialog.selectFile(suggestedName);
  // The chosen filter decides the suffix a bare name gets.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    dialog.setDefaultSuffix(filter.contains(QStringLiteral("*.bed")) ? QStringLiteral("bed")
                                                                     : QStringLiteral("tsv"));
  });
  // A rejected dialog, or one with no selection, yields an empty string, which is the interface's
  // sign of a cancel.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return Remember(dialog.selectedFiles().constFirst(), false);
}

QString TDialogPanelServices::AskOrderFolder() {
  return Remember(QFileDialog::getExistingDirectory(m_parent, QStringLiteral("Folder for the order files"),
                                                    m_workingDir()),
                  true);
}

TMultiplexSettings TDialogPanelServices::Settings() {
  // The file is read anew on each call, so edits to Config.ini take effect at the next call.
  return ReadMultiplexSettings(IniFile(PathToBytes(m_configPath)), m_decimalSeparator);
}

}  // namespace vardelo
