#include "docwindow/framepriminfo.h"

#include <QColor>
#include <QLabel>

#include "document/primermolinfo.h"

namespace vardelo {

TPrimerPanel::TPrimerPanel(QWidget* parent) : QFrame(parent) {}
QString TPrimerPanel::TitleCaption() const { return {}; }
void TPrimerPanel::SetTitleCaption(const QString&) {}
QLabel* TPrimerPanel::AddRow(const QString&, const QString&) { return nullptr; }
void TPrimerPanel::SetLabelColor(const QColor&) {}

TFramePrimerInfo::TFramePrimerInfo(QWidget* parent) : QTabWidget(parent) {}
void TFramePrimerInfo::SetPageCaption(const QString&) {}
void TFramePrimerInfo::SetColors(const QColor&, const QColor&, const QColor&) {}
void TFramePrimerInfo::ShowPrimers(const TPrimerMolInfo&) {}
QString TFramePrimerInfo::ValueText(const QString&) const { return {}; }
void TFramePrimerInfo::ShowPrimer(const TPrimerMolInfo&, bool) {}
void TFramePrimerInfo::ShowProduct(const TPrimerMolInfo&) {}
void TFramePrimerInfo::SetValue(const QString&, const QString&) {}

}  // namespace vardelo
