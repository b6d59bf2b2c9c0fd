#include "docwindow/formprintpreview.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "docwindow/commandicons.h"
#include "docwindow/richtextedit.h"
#include "docwindow/saveerror.h"
#include "docwindow/sheetprinter.h"
#include "fileio/fileerror.h"
#include "guikit/mainservices.h"
#include "guikit/pathbytes.h"
#include "guikit/prompt.h"
#include "richtext/richtextfile.h"
#include "search/searchlog.h"

namespace vardelo {

namespace {

const QStringList kFontSizes = {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"),
                                QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("18")};

QString ApplicationTitle() {
  return QString::fromLatin1(kApplicationTitle.data(), qsizetype(kApplicationTitle.size()));
}

TPrintRange ToPrintRange(const TPrintChoice& choice, const TPrintRange& selection) {
  TPrintRange range = selection;
  switch (choice.Range) {
    case TPrintChoice::TRange::AllPages:
      range.Kind = TPrintRange::TKind::AllPages;
      break;
    case TPrintChoice::TRange::PageRange:
      range.Kind = TPrintRange::TKind::PageRange;
      range.FromPage = choice.FromPage;
      range.ToPage = choice.ToPage;
      break;
    case TPrintChoice::TRange::Selection:
      range.Kind = TPrintRange::TKind::Selection;
      break;
  }
  return range;
}

}  // namespace

TFormPrintPreview::TFormPrintPreview(TMainServices& main, QString& resultsFileName, const QString& fileName,
                                     QWidget* owner)
    : QDialog(owner), m_main(main), m_resultsFileName(resultsFileName) {
  setObjectName(QStringLiteral("FormPrintPreview"));
  setWindowTitle(QStringLiteral("FormPrintPreview"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);

  m_text = new QTextEdit;
  m_text->setObjectName(QStringLiteral("REPrintPreview"));
  QFont font(QStringLiteral("Courier New"), 8);
  font.setStyleHint(QFont::TypeWriter);
  m_text->setFont(font);
  m_text->document()->setDefaultFont(font);
  m_text->setLineWrapMode(QTextEdit::NoWrap);
  m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // 10-point margins around the text; the report's own paragraph indents show as written.
  m_text->document()->setDocumentMargin(10 * m_text->logicalDpiX() / 72.0);
  m_text->setContextMenuPolicy(Qt::CustomContextMenu);
  m_text->installEventFilter(this);
  m_text->viewport()->installEventFilter(this);

  BuildToolBar();
  auto* status = new QStatusBar;
  status->setObjectName(QStringLiteral("StatusBar"));
  status->setSizeGripEnabled(false);
  m_lineStatus = new QLabel(QStringLiteral("  Line:"));
  m_lineStatus->setFixedWidth(100);
  status->addWidget(m_lineStatus);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_toolBar);
  layout->addWidget(m_text, 1);
  layout->addWidget(status);
  resize(505, 695);

  LoadFile(fileName);
}

QAction* TFormPrintPreview::MakeAction(const QString& name, const QString& caption, const QString& hint,
                                       const QKeySequence& shortcut) {
  auto* action = new QAction(caption, this);
  action->setObjectName(name);
  // A hint is "short|long": the short part is the tooltip, the long one the status tip.
  action->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
  action->setStatusTip(hint.section(QLatin1Char('|'), -1));
  action->setShortcut(shortcut);
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(action);
  return action;
}

void TFormPrintPreview::BuildToolBar() {
  QAction* print =
      MakeAction(QStringLiteral("TBPrint"), QStringLiteral("&Print..."), QStringLiteral("Print"), {});
  print->setIcon(CommandIcon(TDocIcon::Print));
  QAction* saveAs =
      MakeAction(QStringLiteral("TBSaveAs"), QStringLiteral("Save as..."), QStringLiteral("Save as"), {});
  saveAs->setIcon(ShellIcon(TShellIcon::Save));
  QAction* undo = MakeAction(QStringLiteral("EditUndo"), QStringLiteral("&Undo"), {},
                             QKeySequence(Qt::ALT | Qt::Key_Backspace));
  QAction* cut = MakeAction(QStringLiteral("EditCut"), QStringLiteral("Cu&t"), QStringLiteral("Cut"),
                            QKeySequence(Qt::CTRL | Qt::Key_X));
  QAction* copy = MakeAction(QStringLiteral("EditCopy"), QStringLiteral("&Copy"), QStringLiteral("Copy"),
                             QKeySequence(Qt::CTRL | Qt::Key_C));
  QAction* paste = MakeAction(QStringLiteral("EditPaste"), QStringLiteral("&Paste"), QStringLiteral("Paste"),
                              QKeySequence(Qt::CTRL | Qt::Key_V));
  QAction* del = MakeAction(QStringLiteral("EditDelete"), QStringLiteral("&Delete"),
                            QStringLiteral("Delete|Erases the selection"), QKeySequence(Qt::Key_Delete));
  QAction* selectAll = MakeAction(QStringLiteral("EditSelectAll"), QStringLiteral("Select &All"),
                                  QStringLiteral("Select All|Selects the entire document"),
                                  QKeySequence(Qt::CTRL | Qt::Key_A));
  QAction* close =
      MakeAction(QStringLiteral("TBClose"), QStringLiteral("Close"), QStringLiteral("Close"), {});
  undo->setIcon(EditIcon(TEditIcon::Undo));
  cut->setIcon(EditIcon(TEditIcon::Cut));
  copy->setIcon(EditIcon(TEditIcon::Copy));
  paste->setIcon(EditIcon(TEditIcon::Paste));
  close->setIcon(EditIcon(TEditIcon::Close));

  connect(print, &QAction::triggered, this, &TFormPrintPreview::PrintDialogExecuteClick);
  connect(saveAs, &QAction::triggered, this, &TFormPrintPreview::TBSaveAsClick);
  connect(undo, &QAction::triggered, m_text, &QTextEdit::undo);
  connect(cut, &QAction::triggered, m_text, &QTextEdit::cut);
  connect(copy, &QAction::triggered, m_text, &QTextEdit::copy);
  connect(paste, &QAction::triggered, m_text, &QTextEdit::paste);
  connect(del, &QAction::triggered, m_text, [this] { m_text->textCursor().removeSelectedText(); });
  connect(selectAll, &QAction::triggered, m_text, &QTextEdit::selectAll);
  connect(close, &QAction::triggered, this, &QDialog::accept);

  m_fontSize = new QComboBox;
  m_fontSize->setObjectName(QStringLiteral("CBFontSize"));
  m_fontSize->addItems(kFontSizes);
  m_fontSize->setMaxVisibleItems(6);
  m_fontSize->setCurrentIndex(int(kFontSizes.indexOf(QStringLiteral("10"))));
  connect(m_fontSize, &QComboBox::currentIndexChanged, this, &TFormPrintPreview::CBFontSizeChange);

  m_toolBar = new QToolBar;
  m_toolBar->setObjectName(QStringLiteral("ToolBar"));
  m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  m_toolBar->addAction(print);
  m_toolBar->addSeparator();
  m_toolBar->addAction(saveAs);
  m_toolBar->addSeparator();
  m_toolBar->addAction(undo);
  m_toolBar->addSeparator();
  m_toolBar->addActions({cut, copy, paste});
  m_toolBar->addSeparator();
  m_toolBar->addWidget(new QLabel(QStringLiteral("  Font size ")));
  m_toolBar->addWidget(m_fontSize);
  m_toolBar->addSeparator();
  m_toolBar->addAction(close);

  m_contextMenu = new QMenu(this);
  m_contextMenu->addAction(undo);
  m_contextMenu->addSeparator();
  m_contextMenu->addActions({cut, copy, paste, del});
  m_contextMenu->addSeparator();
  m_contextMenu->addAction(selectAll);
  connect(m_text, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { m_contextMenu->popup(m_text->viewport()->mapToGlobal(at)); });

  undo->setEnabled(false);
  cut->setEnabled(false);
  copy->setEnabled(false);
  connect(m_text, &QTextEdit::undoAvailable, undo, &QAction::setEnabled);
  connect(m_text, &QTextEdit::copyAvailable, cut, &QAction::setEnabled);
  connect(m_text, &QTextEdit::copyAvailable, copy, &QAction::setEnabled);
  connect(m_text, &QTextEdit::copyAvailable, del, &QAction::setEnabled);
  del->setEnabled(false);
}

void TFormPrintPreview::LoadFile(const QString& fileName) {
  if (!QFileInfo(fileName).isFile()) return;
  try {
    ShowRichDocument(*m_text->document(), LoadRichTextFile(PathToBytes(fileName)));
  } catch (const TFileError& error) {
    m_main.Prompt().Error(
        QStringLiteral("File do not exists or could not be loaded!\n\n%1\n%2")
            .arg(PathFromBytes(error.Path()), QString::fromLocal8Bit(error.Reason().c_str())));
    return;
  }
  const QString ending = fileName.right(7);
  if (ending == QLatin1String("Res.rtf")) setWindowTitle(QStringLiteral("Print preview"));
  if (ending == QLatin1String("Log.rtf")) setWindowTitle(QStringLiteral("Search log"));
  m_text->moveCursor(QTextCursor::Start);
}

int TFormPrintPreview::FontSize() const { return m_fontSize->currentText().toInt(); }

void TFormPrintPreview::CBFontSizeChange() {
  m_text->setFontPointSize(FontSize());
  m_text->setFocus();
}

QString TFormPrintPreview::LineStatus() const { return m_lineStatus->text(); }

void TFormPrintPreview::ShowLine(int lineIndex) {
  m_lineStatus->setText(QStringLiteral("  Line: %1").arg(lineIndex + 1));
}

// The line is the caret's before a key acts, and the clicked one for a mouse press.
bool TFormPrintPreview::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_text && event->type() == QEvent::KeyPress) {
    ShowLine(m_text->textCursor().blockNumber());
  } else if (watched == m_text->viewport() && event->type() == QEvent::MouseButtonPress) {
    ShowLine(m_text->cursorForPosition(static_cast<QMouseEvent*>(event)->position().toPoint()).blockNumber());
  }
  return QDialog::eventFilter(watched, event);
}

QStringList TFormPrintPreview::Lines() const {
  QStringList lines;
  for (QTextBlock block = m_text->document()->begin(); block.isValid(); block = block.next())
    lines << block.text().replace(QChar::LineSeparator, QLatin1Char(' '));
  return lines;
}

TPrintRange TFormPrintPreview::SelectedLines() const {
  const QTextCursor cursor = m_text->textCursor();
  const QTextDocument* document = m_text->document();
  TPrintRange range;
  range.Kind = TPrintRange::TKind::Selection;
  range.FirstLine = document->findBlock(cursor.selectionStart()).blockNumber();
  range.LastLine =
      document->findBlock(std::max(cursor.selectionStart(), cursor.selectionEnd() - 1)).blockNumber();
  return range;
}

void TFormPrintPreview::PrintDialogExecuteClick() {
  QPrinter& printer = m_main.Printer();
  printer.setDocName(ApplicationTitle());
  QFont font = m_text->font();
  font.setPointSize(FontSize());
  const QStringList lines = Lines();
  const int lineCount = int(lines.size());
  const int offered = PrintPageCount(
      lineCount, PrintLinesPerPage(printer.height(), PrintLineHeight(FontSize(), printer.resolution())));
  const std::optional<TPrintChoice> choice = m_main.AskPrintRange(offered);
  if (!choice) return;
  // The dialog may have changed the printer or the paper.
  const int lineHeight = PrintLineHeight(FontSize(), printer.resolution());
  const int linesPerPage = PrintLinesPerPage(printer.height(), lineHeight);
  const auto sheets = PaginateLines(lineCount, linesPerPage, ToPrintRange(*choice, SelectedLines()));
  if (!PrintSheets(printer, lines, font, lineHeight, sheets))
    m_main.Prompt().Error(QStringLiteral("The report could not be printed: the printer is not available."));
}

void TFormPrintPreview::TBSaveAsClick() {
  const QString suggested = m_resultsFileName.isEmpty() ? QStringLiteral("Results.rtf") : m_resultsFileName;
  const QString chosen = m_main.AskSaveResultsFileName(suggested);
  if (chosen.isEmpty()) return;
  try {
    SaveRichTextFile(PathToBytes(chosen), ReadRichDocument(*m_text->document()));
  } catch (const TFileError& error) {
    m_main.Prompt().Error(SaveErrorText(error));
    return;
  }
  m_resultsFileName = chosen;
}

}  // namespace vardelo
