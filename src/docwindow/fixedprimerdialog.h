#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vardelo {

class TPrimerMolInfo;
class TPrompt;

// "Define custom fixed primer": defines a custom fixed primer (position -1) typed 5'->3' as the upper
// or lower primer of the document, or, with "Enable fixed primer" off, releases both primers where
// they are. OK applies the change to the document and closes; Cancel changes nothing.
class TChildFormAdvanced final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TChildFormAdvanced)

 public:
  TChildFormAdvanced(TPrimerMolInfo& document, TPrompt& prompt, QWidget* parent = nullptr);

  // Shows the dialog modally, centred on `parent`; true when OK applied a change.
  static bool Execute(TPrimerMolInfo& document, TPrompt& prompt, QWidget* parent);

  // The OK command: checks the text (messages through the prompt; the dialog stays open on a
  // refusal) and applies it.
  void accept() override;

  QCheckBox* EnableBox() const { return m_enable; }
  QLineEdit* PrimerEdit() const { return m_edit; }
  QLabel* LengthLabel() const { return m_length; }
  QRadioButton* UpperButton() const { return m_upper; }
  QRadioButton* LowerButton() const { return m_lower; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Centres the dialog on its document window (not on the main window around it).
  void showEvent(QShowEvent* event) override;

 private:
  // Keeps only bases of what an edit other than typing (a paste, a drop) put into the field.
  void KeepInsertedBases();
  void OnTextChanged();
  void Apply();

  TPrimerMolInfo& m_document;
  TPrompt& m_prompt;
  QCheckBox* m_enable = nullptr;
  QLineEdit* m_edit = nullptr;
  QLabel* m_length = nullptr;
  QRadioButton* m_upper = nullptr;
  QRadioButton* m_lower = nullptr;
  QString m_shownText;  // the field's text before the edit under way
};

}  // namespace vardelo
