#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "docwindow/printpagination.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTextEdit;
class QToolBar;

namespace vardelo {

class TMainServices;

// The print preview: a report file of a document window (its results or its search log) in an
// editable rich-text box, with the edit commands, the text size list, Save as and printing line by
// line with a page-number footer. Nothing is written back to the file it shows.
class TFormPrintPreview final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFormPrintPreview)

 public:
  // `resultsFileName` is the owner's: Save as starts with it and sets it after a successful write.
  // A `fileName` that does not exist leaves the box empty and the caption "FormPrintPreview".
  TFormPrintPreview(TMainServices& main, QString& resultsFileName, const QString& fileName, QWidget* owner);

  // Print: the print dialog on the application's printer, then the chosen lines in the size of the
  // font-size list.
  void PrintDialogExecuteClick();
  void TBSaveAsClick();

  QTextEdit* TextBox() const { return m_text; }
  QComboBox* FontSizeList() const { return m_fontSize; }
  QToolBar* ToolBar() const { return m_toolBar; }
  QMenu* ContextMenu() const { return m_contextMenu; }
  QString LineStatus() const;
  // The box's lines (its paragraphs) as plain text.
  QStringList Lines() const;
  // The lines a print of the selection takes: from the line of its first character to the line of
  // its last one (the caret's line when nothing is selected).
  TPrintRange SelectedLines() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildToolBar();
  QAction* MakeAction(const QString& name, const QString& caption, const QString& hint,
                      const QKeySequence& shortcut);
  void LoadFile(const QString& fileName);
  void CBFontSizeChange();
  void ShowLine(int lineIndex);
  int FontSize() const;

  TMainServices& m_main;
  QString& m_resultsFileName;
  QTextEdit* m_text = nullptr;
  QToolBar* m_toolBar = nullptr;
  QComboBox* m_fontSize = nullptr;
  QLabel* m_lineStatus = nullptr;
  QMenu* m_contextMenu = nullptr;
};

}  // namespace vardelo
