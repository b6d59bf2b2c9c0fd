#pragma once

#include <QSpinBox>

namespace vardelo {

// A primer length field of the document toolbar: 10 to 100 nt, starts at 20, and takes at most
// two typed characters (the arrows still reach 100).
class TLengthSpinBox final : public QSpinBox {
  Q_OBJECT

 public:
  explicit TLengthSpinBox(QWidget* parent = nullptr);
  Q_DISABLE_COPY_MOVE(TLengthSpinBox)

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
};

}  // namespace vardelo
