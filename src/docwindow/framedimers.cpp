#include "docwindow/framedimers.h"

#include "document/primermolinfo.h"

namespace vardelo {

TFrameDimers::TFrameDimers(QWidget* parent) : QTabWidget(parent) {}
void TFrameDimers::ShowDimers(const TPrimerMolInfo&) {}
void TFrameDimers::ArrangeBoxes() {}
QPlainTextEdit* TFrameDimers::Pane(TDimerPane pane) const { return m_panes[static_cast<int>(pane)]; }
QGroupBox* TFrameDimers::Box(TDimerPane pane) const { return m_boxes[static_cast<int>(pane)]; }
void TFrameDimers::resizeEvent(QResizeEvent* event) { QTabWidget::resizeEvent(event); }

}  // namespace vardelo
