#pragma once

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStringList>
#include <QWidget>
#include <map>

#include "document/primermolinfo.h"
#include "docwindow/docactions.h"
#include "docwindow/documentview.h"
#include "guikit/prompt.h"

namespace vardelo::test {

// Empties `home` (ending in '/') and seeds it as the program's settings folder: the shipped
// Config.ini, writable, and an empty Temp folder.
inline bool SeedSettingsHome(const QString& home) {
  QDir(home).removeRecursively();
  const QString config = home + QStringLiteral("Config.ini");
  return QDir().mkpath(home + QStringLiteral("Temp")) &&
         QFile::copy(QStringLiteral(VARDELO_DATA_DIR "/Config.ini"), config) &&
         QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner);
}

// Records the messages instead of showing them.
class TRecordingPrompt final : public TPrompt {
 public:
  void Error(const QString& text) override { Messages << QStringLiteral("error: ") + text; }
  void Information(const QString& text, const QString&) override {
    Messages << QStringLiteral("info: ") + text;
  }
  TPromptAnswer AskYesNoCancel(const QString& text) override {
    Messages << QStringLiteral("ask: ") + text;
    return TPromptAnswer::Cancel;
  }
  TPromptAnswer AskOkCancel(const QString& text) override {
    Messages << QStringLiteral("ask: ") + text;
    return TPromptAnswer::Cancel;
  }
  QStringList Messages;
};

// Answers a widget's close events: refused while `Refuse` is set, as a document whose save question
// was cancelled.
class TCloseGuard final : public QObject {
 public:
  TCloseGuard(QWidget* widget, QStringList& log) : QObject(widget), m_log(log) {
    widget->installEventFilter(this);
  }
  bool Refuse = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Close) return false;
    m_log << QStringLiteral("close asked");
    if (Refuse) event->ignore();
    return Refuse;
  }

 private:
  QStringList& m_log;
};

// A document window that records what the main window asks of it. A file name containing "bad"
// does not load, and the window closes itself as the real one does.
class TFakeDocument final : public TDocumentView {
 public:
  TFakeDocument(QStringList& log, QString sequence)
      : m_log(log), m_sequence(std::move(sequence)), m_widget(new QWidget) {
    m_file = new QMenu(QStringLiteral("Doc&File"), m_widget);
    m_view = new QMenu(QStringLiteral("&View"), m_widget);
    m_save = new QMenu(QStringLiteral("&Save"), m_widget);
    m_closeGuard = new TCloseGuard(m_widget, m_log);
  }
  // The window's close question is answered with Cancel from now on.
  void RefuseClose(bool refuse) { m_closeGuard->Refuse = refuse; }

  QWidget* Widget() override { return m_widget; }
  TPrimerMolInfo& Mol() override { return m_mol; }
  void FileOpen() override {
    m_log << QStringLiteral("open ") + QString::fromStdString(m_mol.FileName());
    if (QString::fromStdString(m_mol.FileName()).contains(QLatin1String("bad"))) {
      m_widget->parentWidget()->close();
      return;
    }
    m_mol.SetSequence(m_sequence.toStdString());
  }
  // Made from the command table like the real window's; running one is logged with the file name.
  QAction* Action(TDocCommand command) override {
    QAction*& action = m_actions[command];
    if (!action) {
      const TDocCommandInfo& info = CommandInfo(command);
      action = new QAction(Latin1(info.Caption), m_widget);
      action->setObjectName(Latin1(info.Name));
      SetHint(action, Latin1(info.Hint));
      action->setCheckable(info.Checkable);
      QObject::connect(action, &QAction::triggered, m_widget, [this, name = Latin1(info.Name)] {
        m_log << QStringLiteral("%1 in %2").arg(name, QString::fromStdString(m_mol.FileName()));
      });
    }
    return action;
  }
  void ReadAnalysisSettings() override { m_log << QStringLiteral("read settings"); }
  void ActionState() override { m_log << QStringLiteral("action state"); }
  void Activated() override {}
  QList<QPair<int, QMenu*>> MergeMenus() const override { return {{0, m_file}, {2, m_view}}; }
  QMenu* SaveMenu() const override { return m_save; }
  void SetCloseQueryEnabled(bool enabled) override {
    m_log << QStringLiteral("close query %1").arg(enabled ? QStringLiteral("on") : QStringLiteral("off"));
  }
  bool IsSearchRunning() const override { return SearchRunning; }
  void StopSearchAndWait() override {
    m_log << QStringLiteral("stop search");
    SearchRunning = false;
  }

  bool SearchRunning = false;

 private:
  QStringList& m_log;
  QString m_sequence;
  QWidget* m_widget;
  QMenu* m_file;
  QMenu* m_view;
  QMenu* m_save;
  TCloseGuard* m_closeGuard;
  TPrimerMolInfo m_mol;
  std::map<TDocCommand, QAction*> m_actions;
};

}  // namespace vardelo::test
