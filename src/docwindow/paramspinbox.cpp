#include "docwindow/paramspinbox.h"

namespace vardelo {

TParamSpinBox::TParamSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {}
QString TParamSpinBox::EditText() const { return text(); }
QValidator::State TParamSpinBox::validate(QString&, int&) const { return QValidator::Acceptable; }
double TParamSpinBox::valueFromText(const QString&) const { return minimum(); }
QString TParamSpinBox::textFromValue(double value) const { return QString::number(value); }
void TParamSpinBox::fixup(QString&) const {}
bool TParamSpinBox::eventFilter(QObject* watched, QEvent* event) {
  return QDoubleSpinBox::eventFilter(watched, event);
}

}  // namespace vardelo
