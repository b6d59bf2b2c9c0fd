#include "insilicowindow/specificityservices.h"

#include <utility>

#include <QFileDialog>

#include "fileio/fileerror.h"
#include "guikit/filedialogs.h"
#include "guikit/pathbytes.h"
#include "settings/inifile.h"
#include "settings/settingskeys.h"

namespace vardelo {

TDialogSpecificityServices::TDialogSpecificityServices(QWidget* parent, TPrompt& prompt, QString configPath,
                                                       std::function<TSpecificityRequest()> request)
    : m_parent(parent),
      m_prompt(prompt),
      m_configPath(std::move(configPath)),
      m_request(std::move(request)) {}

QString TDialogSpecificityServices::AskGenomeFile(const QString& current) {
  return QFileDialog::getOpenFileName(m_parent, QStringLiteral("Check specificity against"), current,
                                      QString::fromLatin1(kGenomeFileFilter));
}

QString TDialogSpecificityServices::RememberedGenome() {
  return PathFromBytes(settings::Read(IniFile(PathToBytes(m_configPath)), settings::kSpecificityFormGenome));
}

void TDialogSpecificityServices::RememberGenome(const QString& path) {
  try {
    IniFile config(PathToBytes(m_configPath));
    settings::Write(config, settings::kSpecificityFormGenome, PathToBytes(path));
  } catch (const TFileError&) {
    // A read-only Config.ini only costs the next session the choice.
  }
}

}  // namespace vardelo
