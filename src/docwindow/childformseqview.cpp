/*
 * Exposes the sequence document window through the TDocumentView interface. The factory creates a
 * TChildFormSeq from the main services alone and wraps it. Each override forwards straight to the
 * same-named window method, and the view keeps only a raw pointer.
 */
#include "docwindow/childformseq.h"
#include "docwindow/documentview.h"

namespace vardelo {

namespace {

class TChildFormSeqView final : public TDocumentView {
 public:
  explicit TChildFormSeqView(TMainServices& main) : m_window(new TChildFormSeq(main)) {}

  QWidget* Widget() override { return m_window; }
  TPrimerMolInfo& Mol() override { return m_window->Mol(); }
  void FileOpen() override { m_window->FileOpen(); }
  QAction* Action(TDocCommand command) override { return m_window->Action(command); }
  void ReadAnalysisSettings() override { m_window->ReadAnalysisSettings(); }
  void ActionState() override { m_window->ActionState(); }
  void Activated() override { m_window->Activated(); }
  QList<QPair<int, QMenu*>> MergeMenus() const override { return m_window->MergeMenus(); }
  QMenu* SaveMenu() const override { return m_window->SaveMenu(); }
  void SetCloseQueryEnabled(bool enabled) override { m_window->SetCloseQueryEnabled(enabled); }
  bool IsSearchRunning() const override { return m_window->IsSearchRunning(); }
  void StopSearchAndWait() override { m_window->StopSearchAndWait(); }

 private:
  // Set once in the constructor; the view deletes it nowhere.
  TChildFormSeq* m_window;
};

}  // namespace

std::unique_ptr<TDocumentView> CreateChildFormSeqView(TMainServices& main) {
  return std::make_unique<TChildFormSeqView>(main);
}

}  // namespace vardelo
