#pragma once

#include <functional>

#include <QDoubleSpinBox>

namespace vardelo {

// A numeric parameter field. Its text is read by the panel's rules (empty or a lone sign reads as 0,
// a non-number as the lower bound) and shown in fixed notation with the given separator; typing is
// limited to MaxChars characters (0 for no limit), while the program may show longer texts.
class TParamSpinBox final : public QDoubleSpinBox {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TParamSpinBox)

 public:
  explicit TParamSpinBox(QWidget* parent = nullptr);

  void SetMaxChars(int count) { m_maxChars = count; }
  int MaxChars() const { return m_maxChars; }
  void SetDecimalSeparator(char separator) { m_decimalSeparator = separator; }
  // How a text becomes a value; without it the lower bound.
  void SetReader(std::function<double(const QString&)> reader) { m_reader = std::move(reader); }
  // Reads the text now, as leaving the field does.
  void Commit() { interpretText(); }
  // Sets the value and shows it, replacing whatever text was typed.
  void ShowValue(double value);
  // The edit field's text.
  QString EditText() const;

  QValidator::State validate(QString& input, int& pos) const override;
  double valueFromText(const QString& text) const override;
  QString textFromValue(double value) const override;
  void fixup(QString& input) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool RefusesKey(const QKeyEvent& key) const;

  int m_maxChars = 0;
  char m_decimalSeparator = '.';
  std::function<double(const QString&)> m_reader;
};

}  // namespace vardelo
