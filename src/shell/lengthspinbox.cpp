#include "shell/lengthspinbox.h"

namespace vardelo {

TLengthSpinBox::TLengthSpinBox(QWidget* parent) : QSpinBox(parent) {
  setRange(10, 100);
  setSingleStep(1);
  setValue(20);
}

QValidator::State TLengthSpinBox::validate(QString& input, int& pos) const {
  // The shown "100" is the field's own text; only longer typed input is refused.
  if (input.size() > 2 && input != QString::number(value())) return QValidator::Invalid;
  return QSpinBox::validate(input, pos);
}

}  // namespace vardelo
