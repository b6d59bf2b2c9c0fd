#pragma once

#include <array>

#include <QDialog>

#include "report/propertiesreport.h"

class QPushButton;
class QTabWidget;
class QTextEdit;

namespace vardelo {

class TMainServices;
class TPrimerMolInfo;

// "Primer properties": the reports on the upper primer, the lower primer, the PCR product and the
// sequence of a document, one tab each, built once from a snapshot taken at creation. Tabs without
// data are hidden. "P&rint" prints the active tab's report at once on the application's printer;
// when that printer writes a file, through the print dialog.
class TFormPrimerProperties final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFormPrimerProperties)

 public:
  TFormPrimerProperties(TMainServices& main, const TPrimerMolInfo& document, QWidget* owner);

  // Shows `tab`, or the first shown tab when that one is hidden.
  void SelectTab(TPropertiesTab tab);
  void BtnPrintClick();

  QTabWidget* Pages() const { return m_pages; }
  QTextEdit* Report(TPropertiesTab tab) const { return m_reports[static_cast<std::size_t>(tab)]; }
  QPushButton* PrintButton() const { return m_print; }

 private:
  TMainServices& m_main;
  TPropertiesSnapshot m_snapshot;
  QTabWidget* m_pages = nullptr;
  std::array<QTextEdit*, 4> m_reports{};
  QPushButton* m_print = nullptr;
};

}  // namespace vardelo
