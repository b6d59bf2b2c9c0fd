#pragma once

#include <map>
#include <memory>
#include <string>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMenu>
#include <QSpinBox>
#include <QStringList>
#include <QTemporaryDir>

#include "docwindow/childformseq.h"
#include "docwindow/mainservices.h"
#include "docwindow/prompt.h"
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
// the two length fields (whose changes are forwarded to the window as tags 11 and 12), a document
// toolbar of plain actions by tag, and scripted save dialogs.
class TFakeMain final : public TMainServices {
 public:
  TFakeMain() {
    QFile::copy(QStringLiteral(VARDELO_DATA_DIR "/Config.ini"), m_dir.filePath(QStringLiteral("Config.ini")));
    QFile(m_dir.filePath(QStringLiteral("Config.ini"))).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    for (int tag : {2, 3, 24, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, 30, 31})
      m_toolbar.emplace(tag, std::make_unique<QAction>());
    for (QSpinBox* field : {&m_upper, &m_lower}) {
      field->setRange(10, 100);
      field->setValue(20);
    }
  }

  // Forwards length field changes to `window`, as the main window's toolbar dispatch does.
  void Attach(TChildFormSeq* window) {
    QObject::connect(&m_upper, &QSpinBox::valueChanged, window, [window] { window->ExecuteByTag(11); });
    QObject::connect(&m_lower, &QSpinBox::valueChanged, window, [window] { window->ExecuteByTag(12); });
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
  QAction* DocumentToolbarAction(int tag) override {
    const auto it = m_toolbar.find(tag);
    return it == m_toolbar.end() ? nullptr : it->second.get();
  }
  QSpinBox* UpperLengthField() override { return &m_upper; }
  QSpinBox* LowerLengthField() override { return &m_lower; }
  void SetDocumentToolbarVisible(bool visible) override { ToolbarVisible = visible; }
  void SetSaveMenu(QMenu* menu) override { SaveMenu = menu; }
  void UpdateStatusBar() override {}
  QAction* MainAction(const QString&) override { return nullptr; }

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
  bool ToolbarVisible = false;
  QMenu* SaveMenu = nullptr;

 private:
  QTemporaryDir m_dir;
  std::map<int, std::unique_ptr<QAction>> m_toolbar;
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

// Writes `bytes` to `path`; false when it cannot.
inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace vardelo::test
