/*
 * Feeds the tiling window from the document and places a chosen amplicon back into it.
 * TileSequence builds the services and form once; the form calls TileInput on demand. Each call
 * commits edits, reads the configuration, and takes the uppercased sequence, name prefix, search
 * prototype and duplex energies. Scheme changes are drawn in the graph, and a click on an amplicon
 * there goes to PlaceAmplicon.
 */
#include <cctype>
#include <climits>

#include "docwindow/childformseq.h"
#include "docwindow/frameparams.h"
#include "docwindow/frameprimerlist.h"
#include "docwindow/graphpanel.h"
#include "guikit/mainservices.h"
#include "guikit/pathbytes.h"
#include "panel/setediting.h"
#include "search/readparameters.h"
#include "search/searchsetup.h"
#include "settings/inifile.h"
#include "settings/settingskeys.h"
#include "tilewindow/tileform.h"
#include "tilewindow/tileservices.h"

namespace vardelo {

TTileInput TChildFormSeq::TileInput() {
  m_frameParams->CommitEdits();
  const IniFile config(PathToBytes(ConfigPath()));
  TTileInput input;
  input.Chrom = SetRecordName();
  const std::string stem = RecordStem(input.Chrom);
  input.NamePrefix = stem.empty() ? std::string("tile") : stem;
  input.Reference = m_mol.Sequence();
  // The cast to unsigned char keeps toupper defined for bytes above 127.
  for (char& c : input.Reference) c = char(std::toupper(static_cast<unsigned char>(c)));

  TSearchParameters params = m_frameParams->Parameters();
  // The walk sets the regions itself, over the whole sequence.
  params.SetRangeBound(INT32_MAX);
  // The conditions alone: copying the document would copy its strands and a fixed primer.
  TPrimerMolInfo conditions;
  ApplyAnalysisSettings(config, conditions, m_mol.DecimalSeparator());
  input.Prototype = ReadParameters(params, conditions, ReadCountLimits(config));
  input.Params = input.Prototype.Params;
  // The energies are taken at the dimer temperature from the configuration, under the prototype's
  // Tm conditions.
  input.Energies =
      DuplexEnergiesAt(settings::Read(config, settings::kDimerTemperature), input.Prototype.TmConditions());
  return input;
}

void TChildFormSeq::TileSequence() {
  if (!Holds(TEnableRule::HasSequence)) return;
  // The services and form are made together once. UniqueConnection keeps a single graph-click
  // connection if this block runs again.
  if (!m_tileForm) {
    m_tileServices = std::make_unique<TDialogTileServices>(
        this, m_main.Prompt(), ConfigPath(), [this] { return m_main.WorkingDir(); },
        [this](const QString& folder) { m_main.SetWorkingDir(folder); });
    m_tileForm = new TTileForm(
        *m_tileServices, [this] { return TileInput(); }, windowTitle(), this);
    connect(m_tileForm, &TTileForm::SchemeChanged, this,
            [this] { m_graphArea->SetScheme(m_tileForm->Scheme()); });
    connect(m_graphArea, &TGraphPanel::AmpliconClicked, this, &TChildFormSeq::PlaceAmplicon,
            Qt::UniqueConnection);
    connect(this, &QWidget::windowTitleChanged, m_tileForm, &TTileForm::SetDocumentName);
  }
  m_tileForm->show();
  m_tileForm->raise();
  m_tileForm->activateWindow();
}

void TChildFormSeq::PlaceAmplicon(int index) {
  const std::shared_ptr<const TTileScheme> scheme = m_tileForm ? m_tileForm->Scheme() : nullptr;
  // An index outside the scheme is ignored: with 3 amplicons, both -1 and 3 do nothing.
  if (!scheme || index < 0 || std::size_t(index) >= scheme->Amplicons.size()) return;
  PlacePairInDocument(m_mol, scheme->Amplicons[std::size_t(index)].Pair.Pair);
  // The bar is on the whole sequence's scale: bring the graph to the amplicon chosen.
  MoveToUpperPrimer();
}

}  // namespace vardelo
