#include "shell/startup.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QStyleFactory>

#include "docwindow/commandicons.h"
#include "guikit/prompt.h"
#include "shell/applicationdir.h"
#include "shell/mainvardeloform.h"
#include "shell/singleinstance.h"
#include "vardelo/version.h"

namespace vardelo {

namespace {

// The second process waits this long for the running instance to open the file it handed over.
constexpr int kHandOverTimeoutMs = 15000;

}  // namespace

void SetUpApplication(QApplication& application) {
  QApplication::setApplicationName(QStringLiteral("Vardelo"));
  QApplication::setApplicationVersion(QStringLiteral(VARDELO_VERSION));
  QApplication::setWindowIcon(ShellIcon(TShellIcon::New));
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(style);
  QFont font = QApplication::font();
  if (font.pointSizeF() > 0 && font.pointSizeF() < 10) {
    font.setPointSizeF(10);
    application.setFont(font);
  }
}

int RunVardelo(QApplication& application, const TStartupHooks& hooks) {
  const QStringList arguments = application.arguments();
  const QString argument = arguments.value(1);
  const QString file = !argument.isEmpty() && QFileInfo(argument).isFile()
                           ? QFileInfo(argument).absoluteFilePath()
                           : QString();

  const QString serverName = SingleInstanceServerName();
  if (HandOverToRunningInstance(serverName, file, kHandOverTimeoutMs) != THandOver::NoInstance) return 0;

  const TApplicationDirChoice applicationDir = ResolveApplicationDir();
  TMessageBoxPrompt prompt;
  TMainVardeloForm form(applicationDir.Dir, prompt);
  form.SetScratchDir(applicationDir.ScratchDir);
  prompt.SetParent(&form);
  if (hooks.Prepare) hooks.Prepare(form);
  if (!form.FormCreate()) return 1;

  TSingleInstanceServer server(serverName);
  server.OnOpenRequest = [&form](const QString& path) { form.WMCopyData(path); };
  server.Listen();

  form.show();
  if (!hooks.Start || !hooks.Start(form, file)) form.StartTimerOpenFile(file);
  return application.exec();
}

}  // namespace vardelo
