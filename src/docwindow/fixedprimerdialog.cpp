#include "docwindow/fixedprimerdialog.h"

#include "docwindow/prompt.h"
#include "document/primermolinfo.h"

namespace vardelo {

TChildFormAdvanced::TChildFormAdvanced(TPrimerMolInfo& document, TPrompt& prompt, QWidget* parent)
    : QDialog(parent), m_document(document), m_prompt(prompt) {}
bool TChildFormAdvanced::Execute(TPrimerMolInfo& document, TPrompt& prompt, QWidget* parent) {
  TChildFormAdvanced dialog(document, prompt, parent);
  return dialog.exec() == QDialog::Accepted;
}
void TChildFormAdvanced::accept() { QDialog::accept(); }
bool TChildFormAdvanced::eventFilter(QObject* watched, QEvent* event) {
  return QDialog::eventFilter(watched, event);
}
void TChildFormAdvanced::OnTextChanged() {}
void TChildFormAdvanced::Apply() {}

}  // namespace vardelo
