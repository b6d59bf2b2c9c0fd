#include "docwindow/frameprimerlist.h"

#include "document/primermolinfo.h"
#include "search/primerpairlist.h"

namespace vardelo {

TFramePrimerList::TFramePrimerList(TPrimerPairList& pairs, QWidget* parent)
    : QTableView(parent), m_pairs(pairs), m_model(pairs) {
  setModel(&m_model);
}
void TFramePrimerList::SetDecimalSeparator(char) {}
void TFramePrimerList::RefreshPairs() {}
void TFramePrimerList::ColumnClick(int) {}
void TFramePrimerList::SortByUpperPosition() {}
void TFramePrimerList::SortByLowerPosition() {}
void TFramePrimerList::SortByProductLength() {}
void TFramePrimerList::SortByTmDifference() {}
void TFramePrimerList::SortByGCDifference() {}
void TFramePrimerList::PPDeletePrimerPair() {}
void TFramePrimerList::CopyUpperPrimer() {}
void TFramePrimerList::CopyLowerPrimer() {}
void TFramePrimerList::SelectRow(int) {}
int TFramePrimerList::SelectedRow() const { return -1; }
std::optional<TPairSortKey> TFramePrimerList::ColumnSortKey(int) { return std::nullopt; }
void TFramePrimerList::contextMenuEvent(QContextMenuEvent*) {}
void TFramePrimerList::BuildMenu() {}
void TFramePrimerList::OnSelectionChanged(const QItemSelection&, const QItemSelection&) {}
void TFramePrimerList::CopyPrimer(bool) {}

void PlacePairInDocument(TPrimerMolInfo&, const TPrimerPair&) {}

}  // namespace vardelo
