#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include <QColor>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace vardelo {

class IniFile;
class TOptionsSearchPage;
class TPrompt;

// The "Options" dialog: the installation's settings in Config.ini on two pages. It writes Config.ini
// only on "OK"; "&Defaults" refills the page showing from Defaults.ini.
class TOptionsDlg final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TOptionsDlg)

 public:
  enum TColorSlot { UpperColor = 0, LowerColor = 1, PCRColor = 2 };

  // `applicationDir` holds Config.ini and Defaults.ini (trailing separator); `prompt` reports a
  // Config.ini that cannot be written.
  TOptionsDlg(QString applicationDir, TPrompt& prompt, QWidget* parent = nullptr);
  ~TOptionsDlg() override;

  QTabWidget* Pages() const { return m_pages; }
  TOptionsSearchPage* SearchPage() const { return m_searchPage; }
  // The trimmed paths of the fields (what OK stores).
  QString TessaronPath() const;
  QString WorkingDir() const;
  std::uint32_t Color(TColorSlot slot) const { return m_colors[slot]; }
  void SetColor(TColorSlot slot, std::uint32_t color);

  // "&Defaults" and "OK" (which closes the dialog when Config.ini was written).
  void DefaultsClick();
  void OkClick();

  // The pickers behind the "..." buttons; empty or nullopt when cancelled. Tests replace them.
  std::function<QString()> PickTessaron;
  std::function<QString()> PickWorkingDir;
  std::function<std::optional<QColor>(const QColor&)> PickColor;

 private:
  QWidget* BuildGeneralPage();
  void LoadGeneral(const IniFile& file);
  void SaveGeneral(IniFile& file) const;
  void ShowColor(TColorSlot slot);
  std::string ConfigPath() const;

  QString m_applicationDir;
  TPrompt& m_prompt;
  char m_decimalSeparator;
  QTabWidget* m_pages = nullptr;
  TOptionsSearchPage* m_searchPage = nullptr;
  QLineEdit* m_tessaron = nullptr;
  QLineEdit* m_workingDir = nullptr;
  std::array<QFrame*, 3> m_swatches{};
  std::array<std::uint32_t, 3> m_colors{};
  QCheckBox* m_showMouseLine = nullptr;
  QCheckBox* m_showSplash = nullptr;
  QSpinBox* m_upperLength = nullptr;
  QSpinBox* m_lowerLength = nullptr;
  QSpinBox* m_basesFromEnd = nullptr;
  QComboBox* m_tmMethod = nullptr;
  QComboBox* m_graphMethod = nullptr;
  QSpinBox* m_naConc = nullptr;
  QDoubleSpinBox* m_pH = nullptr;
  QSpinBox* m_dnaConc = nullptr;
  QDoubleSpinBox* m_mgConc = nullptr;
  QDoubleSpinBox* m_dntpConc = nullptr;
  QComboBox* m_saltModel = nullptr;
};

}  // namespace vardelo
