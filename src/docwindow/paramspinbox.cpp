#include "docwindow/paramspinbox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "settings/profilevalues.h"

namespace vardelo {

TParamSpinBox::TParamSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
  setKeyboardTracking(false);
  setAccelerated(true);
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  lineEdit()->installEventFilter(this);
}

void TParamSpinBox::ShowValue(double value) {
  setValue(value);
  const QString text = textFromValue(this->value());
  if (lineEdit()->text() != text) lineEdit()->setText(text);
}

QString TParamSpinBox::EditText() const { return lineEdit()->text(); }

// Any text is taken; the reader decides what it means once editing ends.
QValidator::State TParamSpinBox::validate(QString&, int&) const { return QValidator::Acceptable; }

double TParamSpinBox::valueFromText(const QString& text) const {
  return m_reader ? m_reader(text) : minimum();
}

QString TParamSpinBox::textFromValue(double value) const {
  return QString::fromLatin1(FormatFixed(value, decimals(), m_decimalSeparator));
}

void TParamSpinBox::fixup(QString&) const {}

// The limit counts what typing would leave in the field, so a longer text set by the program can
// still be replaced by typing over a selection.
bool TParamSpinBox::RefusesKey(const QKeyEvent& key) const {
  if (m_maxChars <= 0) return false;
  const QString typed = key.text();
  const bool shortcut = key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
  if (shortcut || typed.isEmpty() || !typed.at(0).isPrint()) return false;
  const QLineEdit* edit = lineEdit();
  return edit->text().size() - edit->selectedText().size() + typed.size() > m_maxChars;
}

bool TParamSpinBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit() && event->type() == QEvent::KeyPress &&
      RefusesKey(*static_cast<QKeyEvent*>(event)))
    return true;
  return QDoubleSpinBox::eventFilter(watched, event);
}

void TParamSpinBox::keyPressEvent(QKeyEvent* event) {
  if (RefusesKey(*event)) return;
  QDoubleSpinBox::keyPressEvent(event);
}

}  // namespace vardelo
