#pragma once

#include <functional>
#include <vector>

#include <QDialog>

#include "document/primermolinfo.h"
#include "docwindow/seqeditcommands.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;

namespace vardelo {

class TBaseSeqEdit;
class TMainServices;

// The modal sequence editor: a sequence is typed, pasted, loaded, reversed, complemented, switched
// between upper and lower case and saved, then handed back through Mol() when the window closes with
// Accepted. The main window opens it for a new sequence, a document window to edit its own.
class TInsertSeqForm final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TInsertSeqForm)

 public:
  enum class TEditorMode { NewSequence, EditSequence };

  explicit TInsertSeqForm(TMainServices& main, QWidget* parent = nullptr);
  ~TInsertSeqForm() override;

  // The editor's own document; its sequence changes put the sequence into the text.
  TPrimerMolInfo& Mol() { return m_mol; }
  TBaseSeqEdit* SeqEdit() const { return m_seqEdit; }
  TEditorMode EditorMode() const { return m_editorMode; }
  void SetEditorMode(TEditorMode mode);
  QString Text() const;
  void SetText(const QString& text);
  QAction* Action(TSeqEditCommand command) const { return m_actions[static_cast<std::size_t>(command)]; }
  // The command `name` ("FileNew", "AcceptAction", "ViewLowerCase", ...); nullptr for an unknown one.
  QAction* Action(const QString& name) const;
  QString StatusText(int panel) const;

  // The Save As dialog: the chosen file, empty when cancelled. Tests replace it.
  std::function<QString()> SaveAsDialog;

 protected:
  void showEvent(QShowEvent* event) override;

 public slots:
  // Escape and the close box: the same question as Cancel, so typed text is never lost unasked.
  void reject() override;

 private:
  // The command table binds the commands below to their actions.
  friend struct TSeqEditCommandTable;

  // ---- Commands, run through their actions ----
  void FileNewExecute();
  // The toolbar's and the File menu's Open: loads a file chosen in the main window's open dialog.
  void MMOpenClick();
  void FileSaveExecute();
  void FileSaveAsExecute();
  void AcceptActionExecute();
  void CancelActionExecute();
  void ViewLowerCaseExecute();
  void ViewUppercaseExecute();
  void ReverseSequenceExecute();
  void ComplementSequenceExecute();
  void EditUndo();
  void EditCut();
  void EditCopy();
  void EditPaste();
  void EditDelete();
  void EditSelectAll();

  // Enables the commands that need a text.
  void ActionUpdate();
  void UpdateCaption();
  void CreateActions();
  void CreateMenusAndToolBar();
  void SeqEditChange();
  void SeqEditSelChange();
  // OK when the user agrees to lose the text.
  bool ConfirmAbandon();
  void SaveMolTo(const QString& path);
  // Mol's sequence from the text, leaving the text as it is shown.
  void TakeTextForSave();
  QString RunSaveAsDialog();
  void CloseWith(int result);

  TMainServices& m_main;
  TPrimerMolInfo m_mol;
  TEditorMode m_editorMode = TEditorMode::NewSequence;
  TBaseSeqEdit* m_seqEdit = nullptr;
  QMenuBar* m_menuBar = nullptr;
  QToolBar* m_toolBar = nullptr;
  QLabel* m_statusLength = nullptr;
  QLabel* m_statusSelection = nullptr;
  std::vector<QAction*> m_actions;  // by TSeqEditCommand
  bool m_closing = false;
  bool m_placed = false;
  bool m_savingText = false;
};

}  // namespace vardelo
