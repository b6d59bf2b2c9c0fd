#pragma once

#include <functional>
#include <string>

#include <QString>

#include "core/analysismethods.h"
#include "insilico/bindingrules.h"

class QWidget;

namespace vardelo {

class TPrompt;

// What the specificity window checks: the document's pair as it is now.
struct TSpecificityRequest {
  std::string Upper;  // 5'->3'; empty when the document has none
  std::string Lower;  // 5'->3'
  TBindingRules Rules;
  TTmConditions Conditions;
  std::string SearchGenome;  // the search's "Check specificity against" file (path bytes), may be empty
};

// What the specificity window needs from the program. Tests answer it without dialogs.
class TSpecificityServices {
 public:
  virtual ~TSpecificityServices() = default;
  virtual TPrompt& Prompt() = 0;
  virtual TSpecificityRequest Request() = 0;
  // A genome FASTA to check against, the dialog starting at `current`; empty when cancelled.
  virtual QString AskGenomeFile(const QString& current) = 0;
  // The genome the window last checked against (its setting), empty when none.
  virtual QString RememberedGenome() = 0;
  virtual void RememberGenome(const QString& path) = 0;
};

// The program's services: a file dialog over `parent`, the setting in the Config.ini at `configPath`.
class TDialogSpecificityServices final : public TSpecificityServices {
 public:
  TDialogSpecificityServices(QWidget* parent, TPrompt& prompt, QString configPath,
                             std::function<TSpecificityRequest()> request);

  TPrompt& Prompt() override { return m_prompt; }
  TSpecificityRequest Request() override { return m_request(); }
  QString AskGenomeFile(const QString& current) override;
  QString RememberedGenome() override;
  void RememberGenome(const QString& path) override;

 private:
  QWidget* m_parent;
  TPrompt& m_prompt;
  QString m_configPath;
  std::function<TSpecificityRequest()> m_request;
};

}  // namespace vardelo
