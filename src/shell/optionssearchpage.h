#pragma once

#include <map>
#include <string>
#include <string_view>

#include <QWidget>

class QAbstractButton;
class QGroupBox;

namespace vardelo {

class IniFile;
class TParamSpinBox;

// The options dialog's "Primer search defaults" page: the search parameters Config.ini holds for new
// documents, with the panel's captions, bounds, steps and decimals, and the two count limits. Unlike
// the panel it keeps no pair or range rules: only the two last-base options exclude each other.
class TOptionsSearchPage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TOptionsSearchPage)

 public:
  explicit TOptionsSearchPage(char decimalSeparator, QWidget* parent = nullptr);

  // Fills every field from `file`, with the options dialog's defaults for missing keys.
  void Load(const IniFile& file);
  // Writes every field in the dialog's order (numbers as whole numbers or floats, options as 1/0).
  void Save(IniFile& file);

  // Numeric fields "Spin" + key, options by key.
  TParamSpinBox* Field(std::string_view key) const;
  QAbstractButton* Option(std::string_view key) const;

 private:
  QGroupBox* BuildGroup(std::string_view group);
  TParamSpinBox* MakeField(QWidget* parent, const std::string& key, double low, double high, int decimals,
                           double step, int maxChars);

  char m_decimalSeparator;
  std::map<std::string, TParamSpinBox*, std::less<>> m_fields;
  std::map<std::string, QAbstractButton*, std::less<>> m_options;
};

}  // namespace vardelo
