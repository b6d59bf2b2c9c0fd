#include "docwindow/childformseq.h"

#include "docwindow/mainservices.h"

namespace vardelo {

TChildFormSeq::TChildFormSeq(TMainServices& main, QWidget* parent) : QWidget(parent), m_main(main) {}
TChildFormSeq::~TChildFormSeq() = default;
TPrimerMolInfo& TChildFormSeq::Mol() { return m_mol; }
void TChildFormSeq::FileOpen() {}
void TChildFormSeq::ExecuteByTag(int) {}
void TChildFormSeq::ReadAnalysisSettings() {}
void TChildFormSeq::ActionState() {}
void TChildFormSeq::Activated() {}
QList<QPair<int, QMenu*>> TChildFormSeq::MergeMenus() const { return {}; }
QMenu* TChildFormSeq::SaveMenu() const { return nullptr; }
void TChildFormSeq::SetCloseQueryEnabled(bool) {}
bool TChildFormSeq::IsSearchRunning() const { return false; }
void TChildFormSeq::StopSearchAndWait() {}

}  // namespace vardelo
