#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <QWidget>

#include "settings/searchparameters.h"

class QAbstractButton;
class QLabel;
class QGridLayout;
class QScrollArea;
class QVBoxLayout;

namespace vardelo {

class IniFile;
class TParamSpinBox;
class TSpecificityBox;

// The parameter panel of the "&Primer search" page: a view of its TSearchParameters. Every edit goes
// into the model, whose rules run, and every field is then shown again from the model, so the panel
// always shows what the search will read. Controls are named after their keys: SpinPrimerLowestTm,
// CBMeltingTemp (an option key without "Checked"), RBBothPrimers, CBPrimerShouldEndAT, CBUniqPrimer.
class TFrameParams final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFrameParams)

 public:
  explicit TFrameParams(QWidget* parent = nullptr);
  ~TFrameParams() override;

  // The model. After changing it directly, call UpdateFields.
  TSearchParameters& Parameters() { return m_params; }
  const TSearchParameters& Parameters() const { return m_params; }

  // Pass-throughs to the model; each shows the result.
  void LoadParameters(const IniFile& file, std::string_view section = settings::kSectionDIDUrized);
  // Throws TFileError when the file cannot be written.
  void SaveParameters(IniFile& file) const;
  void SetRangeBound(std::int32_t n);
  void ResetRanges();
  void SetRegionsFromSelection(std::int32_t start, std::int32_t width);
  // Runs `change` on the model, then shows the result.
  void Change(const std::function<void(TSearchParameters&)>& change);

  // Reads the text of any field still being edited into the model (before a search snapshot).
  void CommitEdits();
  // Shows every value, bound and enabled state from the model.
  void UpdateFields();

  // Separator of the fields and of the loaded and saved floats; the system's by default.
  void SetDecimalSeparator(char separator);
  char DecimalSeparator() const { return m_decimalSeparator; }

  // The control of `key` (a TParamSpinBox, QCheckBox or QRadioButton), nullptr for an unknown key.
  QWidget* Control(std::string_view key) const;
  // The caption and unit labels of the row holding `key` (those that follow its enabled state).
  QList<QLabel*> RowLabels(std::string_view key) const;

 signals:
  // The user or the program changed a value.
  void ParametersChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Three columns side by side where they fit; the third under the second where they do not.
  void ArrangeColumns();

  void BuildGroups();
  QWidget* BuildGroup(std::string_view group);
  void OnFieldEdited(const std::string& key, double value);
  void OnOptionToggled(const std::string& key, bool on);

  TSearchParameters m_params;
  char m_decimalSeparator = '.';
  std::map<std::string, TParamSpinBox*, std::less<>> m_fields;
  QList<TParamSpinBox*> m_rangeFields;
  std::map<std::string, QAbstractButton*, std::less<>> m_options;
  std::map<std::string, QList<QLabel*>, std::less<>> m_rowLabels;
  bool m_updating = false;
  QScrollArea* m_scroll = nullptr;
  QGridLayout* m_columnGrid = nullptr;
  QVBoxLayout* m_columns[3] = {};
  QVBoxLayout* m_middle = nullptr;
  bool m_stacked = false;
  TSpecificityBox* m_specificity = nullptr;
};

}  // namespace vardelo
