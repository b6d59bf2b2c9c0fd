#include "guikit/prompt.h"

#include <QApplication>
#include <QMessageBox>

namespace vardelo {

namespace {
QString Title() { return QApplication::applicationDisplayName().isEmpty() ? QStringLiteral("Vardelo")
                                                                          : QApplication::applicationDisplayName(); }
}  // namespace

void TMessageBoxPrompt::Error(const QString& text) { QMessageBox::critical(m_parent, Title(), text); }

void TMessageBoxPrompt::Information(const QString& text, const QString& title) {
  QMessageBox::information(m_parent, title, text);
}

TPromptAnswer TMessageBoxPrompt::AskYesNoCancel(const QString& text) {
  const auto answer = QMessageBox::information(m_parent, Title(), text,
                                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (answer == QMessageBox::Yes) return TPromptAnswer::Yes;
  if (answer == QMessageBox::No) return TPromptAnswer::No;
  return TPromptAnswer::Cancel;
}

TPromptAnswer TMessageBoxPrompt::AskOkCancel(const QString& text) {
  const auto answer = QMessageBox::question(m_parent, Title(), text, QMessageBox::Ok | QMessageBox::Cancel);
  return answer == QMessageBox::Ok ? TPromptAnswer::Ok : TPromptAnswer::Cancel;
}

}  // namespace vardelo
