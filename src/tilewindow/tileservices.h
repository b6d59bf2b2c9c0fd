#pragma once

#include <functional>

#include <QString>

#include "tile/tilesettings.h"

class QWidget;

namespace vardelo {

class TPrompt;

// What the tile dialog needs from the program: messages, file names and its remembered settings.
// Tests answer them without dialogs.
class TTileServices {
 public:
  virtual ~TTileServices() = default;
  virtual TPrompt& Prompt() = 0;
  // A FASTA file to read (variant genomes or the host); empty when cancelled.
  virtual QString AskFastaFile(const QString& title) = 0;
  // The path the scheme's files are named after (without extension); empty when cancelled.
  virtual QString AskExportPrefix(const QString& suggestedName) = 0;
  virtual TTileChoices ReadChoices() = 0;
  virtual void WriteChoices(const TTileChoices& choices) = 0;
};

// The program's services: file dialogs over `parent` starting in the working folder, which a chosen
// file updates; the choices kept in Config.ini.
class TDialogTileServices final : public TTileServices {
 public:
  TDialogTileServices(QWidget* parent, TPrompt& prompt, QString configPath,
                      std::function<QString()> workingDir, std::function<void(const QString&)> setWorkingDir);

  TPrompt& Prompt() override { return m_prompt; }
  QString AskFastaFile(const QString& title) override;
  QString AskExportPrefix(const QString& suggestedName) override;
  TTileChoices ReadChoices() override;
  void WriteChoices(const TTileChoices& choices) override;

 private:
  QString Remember(const QString& path);

  QWidget* m_parent;
  TPrompt& m_prompt;
  QString m_configPath;
  std::function<QString()> m_workingDir;
  std::function<void(const QString&)> m_setWorkingDir;
};

}  // namespace vardelo
