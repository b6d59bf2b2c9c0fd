// The sequence editor's file, case, reverse and complement commands and how the window closes.
#include <algorithm>

#include <QFileDialog>
#include <QFileInfo>
#include <QScopedValueRollback>

#include "core/nucleotides.h"
#include "docwindow/baseseqedit.h"
#include "docwindow/insertseqform.h"
#include "docwindow/saveerror.h"
#include "docwindow/seqmemo.h"
#include "fileio/fileerror.h"
#include "guikit/filedialogs.h"
#include "guikit/latin1.h"
#include "guikit/mainservices.h"
#include "guikit/pathbytes.h"
#include "guikit/prompt.h"

namespace vardelo {

namespace {

constexpr const char* kUntitled = "Untitled";

}  // namespace

bool TInsertSeqForm::ConfirmAbandon() {
  // The warning depends on the mode; only an Ok answer counts as agreement.
  const QString text = m_editorMode == TEditorMode::NewSequence
                           ? QStringLiteral("\r\nThis operation will abandon the current sequence!")
                           : QStringLiteral("\r\nThis operation will abandon all changes!");
  return m_main.Prompt().AskOkCancel(text) == TPromptAnswer::Ok;
}

void TInsertSeqForm::FileNewExecute() {
  // With no text there is nothing to clear, so no question is asked.
  if (Text().isEmpty() || !ConfirmAbandon()) return;
  m_seqEdit->SetText(QString());
  // A new sequence must not be saved over the file of the one it replaced.
  m_mol.SetFileName(kUntitled);
  SetEditorMode(TEditorMode::NewSequence);
}

void TInsertSeqForm::MMOpenClick() {
  if (!Text().isEmpty() && m_main.Prompt().AskOkCancel(QStringLiteral(
                               "\r\nThis operation will replace the current sequence! Would you "
                               "like to load new sequence from file anyway?")) != TPromptAnswer::Ok)
    return;
  // An empty path means the open dialog was cancelled.
  const QString path = m_main.BorrowFileOpen();
  if (path.isEmpty()) return;
  // The current text and file name are kept so they can be restored when the load yields no
  // sequence. A load error is reported and then falls through to that same check.
  const QString previousText = Text();
  const std::string previousFile = m_mol.FileName();
  try {
    m_mol.OpenFromFile(PathToBytes(path));
  } catch (const TFileError& error) {
    m_main.Prompt().Error(
        QStringLiteral("File do not exists or could not be loaded!\n\n%1\n%2")
            .arg(PathFromBytes(error.Path()), QString::fromLocal8Bit(error.Reason().c_str())));
  }
  // A file that gave no sequence (the document reported why) leaves the typed text as it was.
  if (m_mol.Sequence().empty()) {
    m_seqEdit->SetText(previousText);
    m_mol.SetFileName(previousFile);
  }
  UpdateCaption();
}

void TInsertSeqForm::SaveMolTo(const QString& path) {
  try {
    m_mol.SaveToFile(PathToBytes(path));
  } catch (const TFileError& error) {
    m_main.Prompt().Error(SaveErrorText(error));
  }
}

void TInsertSeqForm::TakeTextForSave() {
  // The flag holds only while SetSequence runs and is restored even if it throws. Meanwhile
  // OnSeqChange keeps text whose case differs from the document's.
  const QScopedValueRollback<bool> saving(m_savingText, true);
  m_mol.SetSequence(Text().toLatin1().toStdString());
}

void TInsertSeqForm::FileSaveExecute() {
  const std::string& file = m_mol.FileName();
  // A document with no real file is saved through Save As instead.
  if (file.empty() || file == kUntitled) return FileSaveAsExecute();
  TakeTextForSave();
  SaveMolTo(PathFromBytes(file));
  UpdateCaption();
}

QString TInsertSeqForm::RunSaveAsDialog() {
  const auto dialog = MakeFileDialog(TFileDialogKind::SaveEditorText, this, m_main.WorkingDir(),
                                     QString::fromLatin1(kUntitled));
  return RunFileDialog(*dialog);
}

void TInsertSeqForm::FileSaveAsExecute() {
  // When set, SaveAsDialog replaces the real dialog.
  const QString path = SaveAsDialog ? SaveAsDialog() : RunSaveAsDialog();
  if (path.isEmpty()) return;
  // The file name is set before the save, so the document is saved under the chosen file and the
  // caption shows it.
  m_mol.SetFileName(PathToBytes(path));
  TakeTextForSave();
  SaveMolTo(path);
  // The working folder follows the chosen file's folder for the next dialog.
  m_main.SetWorkingDir(QFileInfo(path).absolutePath());
  UpdateCaption();
}

void TInsertSeqForm::AcceptActionExecute() {
  // The document normalises the text, and its change puts the result back into the text.
  m_mol.SetSequence(Text().toLatin1().toStdString());
  CloseWith(QDialog::Accepted);
}

void TInsertSeqForm::CancelActionExecute() {
  if (Text().isEmpty() || ConfirmAbandon()) CloseWith(QDialog::Rejected);
}

void TInsertSeqForm::reject() {
  // Inside CloseWith, reject goes straight to QDialog; at other times Escape and the close box go
  // through Cancel's question.
  if (m_closing)
    QDialog::reject();
  else
    CancelActionExecute();
}

void TInsertSeqForm::CloseWith(int result) {
  // m_closing is true only while done runs.
  m_closing = true;
  done(result);
  m_closing = false;
}

void TInsertSeqForm::EditUndo() { m_seqEdit->MemoS()->Undo(); }

void TInsertSeqForm::EditCut() { m_seqEdit->MemoS()->Cut(); }

void TInsertSeqForm::EditCopy() { m_seqEdit->MemoS()->Copy(); }

void TInsertSeqForm::EditPaste() { m_seqEdit->MemoS()->Paste(); }

void TInsertSeqForm::EditDelete() { m_seqEdit->MemoS()->DeleteForward(); }

void TInsertSeqForm::EditSelectAll() { m_seqEdit->MemoS()->SelectAll(); }

void TInsertSeqForm::ViewLowerCaseExecute() { m_seqEdit->SetUpperCaseSeq(false); }

void TInsertSeqForm::ViewUppercaseExecute() { m_seqEdit->SetUpperCaseSeq(true); }

void TInsertSeqForm::ReverseSequenceExecute() {
  // The reversal works on a copy of the bytes: "ACGT" becomes "TGCA".
  QByteArray bytes = m_seqEdit->MemoS()->Bytes();
  std::reverse(bytes.begin(), bytes.end());
  m_seqEdit->MemoS()->SetText(QString::fromLatin1(bytes), true);
}

void TInsertSeqForm::ComplementSequenceExecute() {
  // The bytes are read in place and passed to ComplementBases as a view, without a copy.
  const QByteArray& bytes = m_seqEdit->MemoS()->Bytes();
  m_seqEdit->MemoS()->SetText(Latin1(ComplementBases(std::string_view(bytes.constData(), bytes.size()))),
                              true);
}

}  // namespace vardelo
