#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include "docwindow/childformseq.h"
#include "guikit/mainservices.h"
#include "guikit/prompt.h"
#include "settings/inifile.h"

namespace vardelo::test {

// Answers the questions from a script and records every message.
class TScriptedPrompt final : public TPrompt {
 public:
  void Error(const QString& text) override { Messages << QStringLiteral("error: ") + text; }
  void Information(const QString& text, const QString& title) override {
    Messages << QStringLiteral("info(") + title + QStringLiteral("): ") + text;
  }
  TPromptAnswer AskYesNoCancel(const QString& text) override {
    Messages << QStringLiteral("ask: ") + text;
    return Answers.isEmpty() ? TPromptAnswer::Cancel : Answers.takeFirst();
  }
  TPromptAnswer AskOkCancel(const QString& text) override { return AskYesNoCancel(text); }

  QStringList Messages;
  QList<TPromptAnswer> Answers;
};

// The main window as a document window sees it: a temporary program folder with Config.ini and Temp/,
// the two length fields (which run the length commands of the attached, active window and show its
// lengths), and scripted save dialogs.
class TFakeMain final : public TMainServices {
 public:
  TFakeMain() {
    QFile::copy(QStringLiteral(VARDELO_DATA_DIR "/Config.ini"), m_dir.filePath(QStringLiteral("Config.ini")));
    QFile(m_dir.filePath(QStringLiteral("Config.ini"))).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    for (QSpinBox* field : {&m_upper, &m_lower}) {
      field->setRange(10, 100);
      field->setValue(20);
    }
  }

  // Makes `window` the active one: the length fields run its commands, as the main window's toolbar
  // does (a field whose command is disabled goes back to the primer's length).
  void Attach(TChildFormSeq* window) {
    m_active = window;
    const auto forward = [this, window](TDocCommand command) {
      QAction* action = window->Action(command);
      if (action->isEnabled())
        action->trigger();
      else
        DocumentStateChanged(window);
    };
    QObject::connect(&m_upper, &QSpinBox::valueChanged, window,
                     [forward] { forward(TDocCommand::ChangeUpperPrimerLength); });
    QObject::connect(&m_lower, &QSpinBox::valueChanged, window,
                     [forward] { forward(TDocCommand::ChangeLowerPrimerLength); });
  }

  QString ApplicationDir() const override { return m_dir.path() + QLatin1Char('/'); }
  QString AppVersion() const override { return QStringLiteral("1.1.2"); }
  QString TessaronPath() const override { return Tessaron; }
  QString WorkingDir() const override { return Working; }
  void SetWorkingDir(const QString& folder) override { Working = folder; }
  TPrompt& Prompt() override { return PromptScript; }
  QString AskSaveSequenceFileName(const QString& suggested) override {
    Suggested << suggested;
    return SaveAnswers.isEmpty() ? QString() : SaveAnswers.takeFirst();
  }
  QString AskSaveResultsFileName(const QString& suggested) override {
    return AskSaveSequenceFileName(suggested);
  }
  QString AskSaveOrderSheetFileName(const QString& suggested) override {
    return AskSaveSequenceFileName(suggested);
  }
  // Prints to print.pdf in the program folder.
  QPrinter& Printer() override {
    if (!m_printer) {
      m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      m_printer->setOutputFormat(QPrinter::PdfFormat);
      m_printer->setOutputFileName(Path(QStringLiteral("print.pdf")));
    }
    return *m_printer;
  }
  std::optional<TPrintChoice> AskPrintRange(int pageCount) override {
    OfferedPages << pageCount;
    if (PrintDialogShown) PrintDialogShown();
    if (PrintAnswers.isEmpty()) return std::nullopt;
    return PrintAnswers.takeFirst();
  }
  QSpinBox* UpperLengthField() override { return &m_upper; }
  QSpinBox* LowerLengthField() override { return &m_lower; }
  void DocumentStateChanged(QWidget* document) override {
    if (!m_active || document != m_active) return;
    const auto show = [](QSpinBox& field, int value, const QAction* command) {
      const QSignalBlocker blocker(&field);
      field.setValue(value);
      field.setEnabled(command->isEnabled());
    };
    show(m_upper, m_active->Mol().UpperLength(), m_active->Action(TDocCommand::ChangeUpperPrimerLength));
    show(m_lower, m_active->Mol().LowerLength(), m_active->Action(TDocCommand::ChangeLowerPrimerLength));
  }
  void SetSaveMenu(QMenu* menu) override { SaveMenu = menu; }
  void UpdateStatusBar() override {}
  QAction* MainAction(TMainCommand) override { return nullptr; }
  QString BorrowFileOpen() override { return OpenAnswers.isEmpty() ? QString() : OpenAnswers.takeFirst(); }

  QString Path(const QString& name) const { return m_dir.filePath(name); }
  void WriteConfig(const QString& section, const QString& key, const QString& value) {
    IniFile(Path(QStringLiteral("Config.ini")).toStdString())
        .WriteString(section.toStdString(), key.toStdString(), value.toStdString());
  }

  TScriptedPrompt PromptScript;
  QString Tessaron;
  QString Working;
  QStringList Suggested;
  QStringList SaveAnswers;
  QStringList OpenAnswers;
  QList<int> OfferedPages;
  QList<TPrintChoice> PrintAnswers;
  std::function<void()> PrintDialogShown;
  QMenu* SaveMenu = nullptr;

 private:
  QTemporaryDir m_dir;
  std::unique_ptr<QPrinter> m_printer;
  QPointer<TChildFormSeq> m_active;
  QSpinBox m_upper;
  QSpinBox m_lower;
};

// A 600-base sequence of repeated ACGT with GATTACA at bases 200..206: its complement CTAATGT occurs
// only on the complementary strand.
inline std::string FindSequence() {
  std::string sequence;
  while (sequence.size() < 600) sequence += "ACGT";
  sequence.replace(199, 7, "GATTACA");
  return sequence;
}

// 600 pseudo-random bases: enough candidates and pairs for a quick search.
inline std::string RandomSequence(std::size_t length = 600, std::uint32_t seed = 12345) {
  std::string sequence;
  while (sequence.size() < length) {
    seed = seed * 1103515245U + 12345U;
    sequence += "ACGT"[(seed >> 16) & 3U];
  }
  return sequence;
}

// Runs `open`, which shows a modal dialog; `inspect` sees that dialog, which is then rejected unless
// `inspect` closed it. False when no modal dialog came.
inline bool InModalDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& inspect) {
  bool seen = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || seen) return;
    seen = true;
    inspect(*dialog);
    if (dialog->isVisible()) dialog->reject();
  });
  poll.start();
  open();
  return seen;
}

// Runs `command` as its menu item or key does; a disabled command does nothing.
inline void Run(TChildFormSeq& window, TDocCommand command) { window.Action(command)->trigger(); }

// Runs `command` although the last state update disabled it, as when the state changed since (a
// program went missing): the command's own checks are what is tested.
inline void RunDespiteState(TChildFormSeq& window, TDocCommand command) {
  window.Action(command)->setEnabled(true);
  Run(window, command);
}

// The window's part named `name`; the test stops when there is none.
template <class T>
T* Part(const QObject& window, const char* name) {
  T* part = window.findChild<T*>(QString::fromLatin1(name));
  if (!part) qFatal("no %s named %s", T::staticMetaObject.className(), name);
  return part;
}

// Writes `bytes` to `path`; false when it cannot.
inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace vardelo::test
