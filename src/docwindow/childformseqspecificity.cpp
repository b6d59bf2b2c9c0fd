// The document window's "Check specificity" window: the current pair against a genome FASTA.
#include "docwindow/childformseq.h"
#include "docwindow/frameparams.h"
#include "guikit/mainservices.h"
#include "insilicowindow/specificityform.h"
#include "insilicowindow/specificityservices.h"
#include "search/readparameters.h"

namespace vardelo {

TSpecificityForm* TChildFormSeq::SpecificityForm() const { return m_specificityForm; }

void TChildFormSeq::CheckSpecificity() {
  // The services are made once and outlive a closed form. Their request lambda commits edits and
  // reads primers and settings on each call. Without both primers, empty strings are sent.
  if (!m_specificityForm) {
    if (!m_specificityServices) {
      m_specificityServices =
          std::make_unique<TDialogSpecificityServices>(this, m_main.Prompt(), ConfigPath(), [this] {
            m_frameParams->CommitEdits();
            const TSpecificitySettings& search = m_frameParams->Parameters().Specificity();
            const bool hasPair = Holds(TEnableRule::HasBothPrimers);
            return TSpecificityRequest{hasPair ? m_mol.UpperPrimer() : std::string(),
                                       hasPair ? m_mol.LowerPrimer53() : std::string(),
                                       SpecificityRules(search), m_mol.TmConditions(), search.Genome};
          });
    }
    m_specificityForm = new TSpecificityForm(*m_specificityServices, windowTitle(), this);
    connect(this, &QWidget::windowTitleChanged, m_specificityForm, &TSpecificityForm::SetDocumentName);
  }
  m_specificityForm->show();
  m_specificityForm->raise();
  m_specificityForm->activateWindow();
  // Runs on every opening, including when the window already existed.
  m_specificityForm->CheckWhenGenomeKnown();
}

void TChildFormSeq::CloseSpecificityWindow() {
  // It uses the services, which go with this window.
  delete m_specificityForm;
}

}  // namespace vardelo
