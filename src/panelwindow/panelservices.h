#pragma once

#include <functional>

#include <QString>

#include "settings/multiplexsettings.h"

class QWidget;

namespace vardelo {

class TPrompt;

// What the set and multiplex windows need from the program: messages, file names and settings.
// Tests answer them without dialogs.
class TPanelServices {
 public:
  virtual ~TPanelServices() = default;
  virtual TPrompt& Prompt() = 0;
  // A primer table to import; empty when cancelled.
  virtual QString AskImportFile() = 0;
  // Where to export the set (".bed" for a primer BED, a TSV otherwise); empty when cancelled.
  virtual QString AskExportFile(const QString& suggestedName) = 0;
  // The folder for the pools' order files; empty when cancelled.
  virtual QString AskOrderFolder() = 0;
  // Config.ini's reaction conditions, temperature and thresholds as they are now.
  virtual TMultiplexSettings Settings() = 0;
};

// The program's services: file dialogs over `parent` starting in the working folder, which a
// chosen file updates.
class TDialogPanelServices final : public TPanelServices {
 public:
  TDialogPanelServices(QWidget* parent, TPrompt& prompt, QString configPath, char decimalSeparator,
                       std::function<QString()> workingDir,
                       std::function<void(const QString&)> setWorkingDir);

  TPrompt& Prompt() override { return m_prompt; }
  QString AskImportFile() override;
  QString AskExportFile(const QString& suggestedName) override;
  QString AskOrderFolder() override;
  TMultiplexSettings Settings() override;

 private:
  QString Remember(const QString& path, bool folder);

  QWidget* m_parent;
  TPrompt& m_prompt;
  QString m_configPath;
  char m_decimalSeparator;
  std::function<QString()> m_workingDir;
  std::function<void(const QString&)> m_setWorkingDir;
};

}  // namespace vardelo
