#include "docwindow/frameparams.h"

#include <QLabel>

#include "docwindow/paramspinbox.h"
#include "settings/inifile.h"

namespace vardelo {

TFrameParams::TFrameParams(QWidget* parent) : QWidget(parent) {}
TFrameParams::~TFrameParams() = default;
void TFrameParams::LoadParameters(const IniFile& file, std::string_view section) {
  m_params.LoadParameters(file, section, m_decimalSeparator);
}
void TFrameParams::SaveParameters(IniFile& file) const { m_params.SaveParameters(file, m_decimalSeparator); }
void TFrameParams::SetRangeBound(std::int32_t n) { m_params.SetRangeBound(n); }
void TFrameParams::ResetRanges() { m_params.ResetRanges(); }
void TFrameParams::SetRegionsFromSelection(std::int32_t start, std::int32_t width) {
  m_params.SetRegionsFromSelection(start, width);
}
void TFrameParams::CommitEdits() {}
void TFrameParams::UpdateFields() {}
void TFrameParams::SetDecimalSeparator(char separator) { m_decimalSeparator = separator; }
QWidget* TFrameParams::Control(std::string_view) const { return nullptr; }
QList<QLabel*> TFrameParams::RowLabels(std::string_view) const { return {}; }
void TFrameParams::BuildGroups() {}
QWidget* TFrameParams::BuildGroup(std::string_view) { return nullptr; }
void TFrameParams::OnFieldEdited(const std::string&, double) {}
void TFrameParams::OnOptionToggled(const std::string&, bool) {}

}  // namespace vardelo
