/*
 * Links the document to its primer set windows. BuildPrimerSet wraps the document's primer set in
 * one shared model and one services object, so it must run before any add or view. Document
 * primers or results-list pairs become named set pairs through AddToSet, which then opens the set
 * window on the new row. The set and multiplex windows are made once on demand, follow the
 * document title, and are deleted by ClosePrimerSetWindows.
 */
#include <QFileInfo>

#include "docwindow/childformseq.h"
#include "docwindow/documentprimerset.h"
#include "docwindow/frameprimerlist.h"
#include "guikit/latin1.h"
#include "guikit/mainservices.h"
#include "guikit/pathbytes.h"
#include "panel/setediting.h"
#include "panelwindow/multiplexform.h"
#include "panelwindow/panelservices.h"
#include "panelwindow/primersetform.h"
#include "panelwindow/primersetmodel.h"

namespace vardelo {

namespace {

// A primer at 1-based `position` with `length` bases on `record`; no site for a custom primer.
TPlacedPrimer Placed(std::string sequence, std::int32_t position, std::int32_t length,
                     const std::string& record) {
  TPlacedPrimer primer{std::move(sequence), {}};
  // Converts a 1-based start into a 0-based end-exclusive span: position 5 with length 20 gives
  // [4, 24). A zero or negative value leaves the site empty.
  if (position > 0 && length > 0) primer.site = TRecordSpan{record, position - 1, position - 1 + length};
  return primer;
}

}  // namespace

void TChildFormSeq::BuildPrimerSet() {
  m_primerSet = std::make_unique<TDocumentPrimerSet>(m_mol);
  m_setModel = new TPrimerSetModel(*m_primerSet, this);
  // An opened project, or a change made elsewhere, is shown again. The windows' own changes are shown
  // already, and a reload in the middle of one (an in-place rename) would reset the model under it.
  m_mol.OnPrimerSetChange = [this](TMolInfo&) {
    if (!m_primerSet->Replacing()) m_setModel->Reload();
  };
  // The services read and set the main working folder through callbacks at the time of use.
  m_panelServices = std::make_unique<TDialogPanelServices>(
      this, m_main.Prompt(), ConfigPath(), m_mol.DecimalSeparator(), [this] { return m_main.WorkingDir(); },
      [this](const QString& folder) { m_main.SetWorkingDir(folder); });
  connect(m_framePrimerList, &TFramePrimerList::AddPairToSetRequested, this,
          &TChildFormSeq::AddListPairToSet);
  // Title changes are passed only to the windows that exist.
  connect(this, &QWidget::windowTitleChanged, this, [this](const QString& title) {
    if (m_setForm) m_setForm->SetDocumentName(title);
    if (m_multiplexForm) m_multiplexForm->SetDocumentName(title);
  });
}

void TChildFormSeq::ClosePrimerSetWindows() {
  // They use the model and the services, which go with this window.
  delete m_multiplexForm;
  delete m_setForm;
}

TPrimerSetForm* TChildFormSeq::PrimerSetForm() const { return m_setForm; }

TMultiplexForm* TChildFormSeq::MultiplexForm() const { return m_multiplexForm; }

// Uses the first word of MolName. If that is empty, it falls back to the file's complete base
// name, so "my seq.fa" becomes "my_seq". Otherwise it uses "pair".
std::string TChildFormSeq::SetRecordName() const {
  std::string name = m_mol.MolName().substr(0, m_mol.MolName().find_first_of(" \t"));
  if (name.empty()) name = PathToBytes(QFileInfo(PathFromBytes(m_mol.FileName())).completeBaseName());
  for (char& c : name) {
    if (c == ' ' || c == '\t') c = '_';
  }
  return name.empty() ? std::string("pair") : name;
}

void TChildFormSeq::AddToSet(const TPlacedPrimer& upper, const TPlacedPrimer& lower) {
  const std::string record = SetRecordName();
  // "gi|4218935|gb|AF074388.1|AF074388|" names its pairs after the last field.
  std::string stem = record;
  while (!stem.empty() && stem.back() == '|') stem.pop_back();
  // With no '|', find_last_of gives npos, and npos + 1 wraps to 0, so the whole record is kept. A
  // record of only bars leaves the stem empty, which becomes "pair".
  stem.erase(0, stem.find_last_of('|') + 1);
  const int row =
      m_setModel->AddPair(MakeSetPair(stem.empty() ? std::string("pair") : stem, upper, lower, stem));
  // ViewPrimerSet makes sure m_setForm exists before its table selects the new row.
  ViewPrimerSet();
  m_setForm->Table()->selectRow(row);
}

void TChildFormSeq::AddPairToSet() {
  if (!Holds(TEnableRule::HasBothPrimers)) return;
  const std::string record = SetRecordName();
  AddToSet(Placed(m_mol.UpperPrimer(), m_mol.UpperPos(), m_mol.UpperLength(), record),
           Placed(m_mol.LowerPrimer53(), m_mol.LowerPos(), m_mol.LowerLength(), record));
}

void TChildFormSeq::AddListPairToSet(int row) {
  const TPrimerPair* pair = m_pairList.Pair(row);
  // An invalid row yields no pair, and nothing is added.
  if (!pair) return;
  const std::string record = SetRecordName();
  AddToSet(Placed(pair->upper.sequence, pair->upper.position, pair->upper.length, record),
           Placed(pair->lower.reversed, pair->lower.position, pair->lower.length, record));
}

void TChildFormSeq::ViewPrimerSet() {
  // The form is built once and reused; show, raise and activate bring it to the front each time.
  if (!m_setForm) {
    m_setForm = new TPrimerSetForm(*m_setModel, *m_panelServices, windowTitle(), this);
    connect(m_setForm, &TPrimerSetForm::MultiplexRequested, this, &TChildFormSeq::ViewMultiplexPools);
  }
  m_setForm->show();
  m_setForm->raise();
  m_setForm->activateWindow();
}

void TChildFormSeq::ViewMultiplexPools() {
  if (!m_multiplexForm)
    m_multiplexForm = new TMultiplexForm(*m_setModel, *m_panelServices, windowTitle(), this);
  m_multiplexForm->show();
  m_multiplexForm->raise();
  m_multiplexForm->activateWindow();
}

}  // namespace vardelo
