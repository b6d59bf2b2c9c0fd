#pragma once

#include <QString>

class QWidget;

namespace vardelo {

// The answers a message box can give.
enum class TPromptAnswer { Ok, Cancel, Yes, No };

// Modal messages go through this interface so tests can answer them.
class TPrompt {
 public:
  virtual ~TPrompt() = default;
  // Error message with an OK button.
  virtual void Error(const QString& text) = 0;
  // Information message with an OK button; `title` defaults to "Information".
  virtual void Information(const QString& text, const QString& title = QStringLiteral("Information")) = 0;
  // Information message with Yes, No and Cancel.
  virtual TPromptAnswer AskYesNoCancel(const QString& text) = 0;
  // Confirmation with OK and Cancel.
  virtual TPromptAnswer AskOkCancel(const QString& text) = 0;
};

// The program's prompt: QMessageBox dialogs with the application's title.
class TMessageBoxPrompt final : public TPrompt {
 public:
  explicit TMessageBoxPrompt(QWidget* parent = nullptr) : m_parent(parent) {}
  void SetParent(QWidget* parent) { m_parent = parent; }

  void Error(const QString& text) override;
  void Information(const QString& text, const QString& title) override;
  TPromptAnswer AskYesNoCancel(const QString& text) override;
  TPromptAnswer AskOkCancel(const QString& text) override;

 private:
  QWidget* m_parent = nullptr;
};

}  // namespace vardelo
