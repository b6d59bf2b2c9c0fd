// The sequence editor's window: its commands, menus, toolbar, status bar and placement.
#include "docwindow/insertseqform.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "docwindow/baseseqedit.h"
#include "docwindow/commandicons.h"
#include "docwindow/seqmemo.h"
#include "guikit/hint.h"
#include "guikit/latin1.h"
#include "guikit/mainservices.h"
#include "guikit/prompt.h"

namespace vardelo {

TInsertSeqForm::TInsertSeqForm(TMainServices& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_main(main) {
  setObjectName(QStringLiteral("InsertSeqForm"));
  setModal(true);
  setMinimumSize(360, 424);
  resize(561, 556);
  m_mol.SetExtendedBases(false);
  m_mol.SetUpperCaseSeq(true);

  m_seqEdit = new TBaseSeqEdit(this);
  m_seqEdit->setObjectName(QStringLiteral("SeqEdit"));
  m_seqEdit->SetWidthNum(55);
  m_seqEdit->SetExtendedBases(false);
  CreateActions();
  CreateMenusAndToolBar();

  auto* status = new QStatusBar(this);
  status->setSizeGripEnabled(true);
  m_statusLength = new QLabel(status);
  m_statusLength->setFixedWidth(200);
  m_statusSelection = new QLabel(status);
  m_statusSelection->setMinimumWidth(50);
  status->addWidget(m_statusLength);
  status->addWidget(m_statusSelection, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(m_menuBar);
  layout->addWidget(m_toolBar);
  layout->addWidget(m_seqEdit, 1);
  layout->addWidget(status);

  connect(m_seqEdit, &TBaseSeqEdit::Changed, this, &TInsertSeqForm::SeqEditChange);
  connect(m_seqEdit, &TBaseSeqEdit::SelChanged, this, &TInsertSeqForm::SeqEditSelChange);
  m_mol.OnSeqChange = [this](TMolInfo& mol) {
    // The text keeps its caret, scroll position and undo when the document changed nothing in it; a
    // save keeps the case the view shows as well.
    const QByteArrayView sequence(mol.Sequence());
    const QByteArray& text = m_seqEdit->MemoS()->Bytes();
    if (text == sequence || (m_savingText && text.compare(sequence, Qt::CaseInsensitive) == 0)) return;
    m_seqEdit->SetText(Latin1(mol.Sequence()));
  };
  m_mol.OnError = [this](TMolInfo&, const std::string& message) { m_main.Prompt().Error(Latin1(message)); };
  m_seqEdit->SetUpperCaseSeq(Action(QStringLiteral("ViewUppercase"))->isChecked());
  SeqEditChange();
  UpdateCaption();
  m_seqEdit->setFocus();
}

TInsertSeqForm::~TInsertSeqForm() {
  m_mol.OnSeqChange = nullptr;
  m_mol.OnError = nullptr;
}

void TInsertSeqForm::CreateActions() {
  auto make = [this](const char* name, const char* caption, const char* hint,
                     void (TInsertSeqForm::*handler)(), QKeySequence shortcut = {}) {
    auto* action = new QAction(QString::fromLatin1(caption), this);
    action->setObjectName(QString::fromLatin1(name));
    SetHint(action, QString::fromLatin1(hint));
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    if (handler) connect(action, &QAction::triggered, this, handler);
    m_actions.insert(action->objectName(), action);
    return action;
  };
  TSeqMemo* memo = m_seqEdit->MemoS();
  make("FileNew", "&New", "New", &TInsertSeqForm::FileNewExecute)->setIcon(ShellIcon(TShellIcon::New));
  make("FileOpen", "&Open", "Open|Opens an existing file", &TInsertSeqForm::MMOpenClick)
      ->setIcon(ShellIcon(TShellIcon::Open));
  // One Ctrl+O: the menu's command carries it, as both commands open and load a file.
  make("FileOpen1", "&Open...", "Open|Opens an existing file", &TInsertSeqForm::MMOpenClick,
       QKeySequence(Qt::CTRL | Qt::Key_O));
  make("FileSave", "&Save", "Save", &TInsertSeqForm::FileSaveExecute)->setIcon(ShellIcon(TShellIcon::Save));
  make("FileSaveAs", "Save &As...", "Save As|Saves the active file with a new name",
       &TInsertSeqForm::FileSaveAsExecute);
  make("AcceptAction", "&Accept", "Accept", &TInsertSeqForm::AcceptActionExecute);
  make("CancelAction", "&Cancel", "Cancel", &TInsertSeqForm::CancelActionExecute);
  QAction* undo = make("EditUndo", "&Undo", "Undo|Reverts the last action", nullptr, QKeySequence::Undo);
  undo->setIcon(EditIcon(TEditIcon::Undo));
  connect(undo, &QAction::triggered, memo, &TSeqMemo::Undo);
  QAction* cut = make("EditCut", "Cu&t", "Cut|Cuts the selection and puts it on the Clipboard", nullptr,
                      QKeySequence::Cut);
  cut->setIcon(EditIcon(TEditIcon::Cut));
  connect(cut, &QAction::triggered, memo, &TSeqMemo::Cut);
  QAction* copy = make("EditCopy", "&Copy", "Copy|Copies the selection and puts it on the Clipboard", nullptr,
                       QKeySequence::Copy);
  copy->setIcon(EditIcon(TEditIcon::Copy));
  connect(copy, &QAction::triggered, memo, &TSeqMemo::Copy);
  QAction* paste =
      make("EditPaste", "&Paste", "Paste|Inserts Clipboard contents", nullptr, QKeySequence::Paste);
  paste->setIcon(EditIcon(TEditIcon::Paste));
  connect(paste, &QAction::triggered, memo, &TSeqMemo::Paste);
  QAction* erase =
      make("EditDelete", "&Delete", "Delete|Erases the selection", nullptr, QKeySequence(Qt::Key_Delete));
  connect(erase, &QAction::triggered, memo, &TSeqMemo::DeleteForward);
  QAction* all = make("EditSelectAll", "Select &All", "Select All|Selects the entire document", nullptr,
                      QKeySequence::SelectAll);
  connect(all, &QAction::triggered, memo, &TSeqMemo::SelectAll);
  // The edit keys stay with the text box while it has the focus.
  for (QAction* action : {undo, cut, copy, paste, erase, all}) action->setShortcutContext(Qt::WidgetShortcut);

  auto* caseGroup = new QActionGroup(this);
  for (QAction* action :
       {make("ViewLowerCase", "&Lower case", "Lower case", &TInsertSeqForm::ViewLowerCaseExecute),
        make("ViewUppercase", "&Upper case", "Upper case", &TInsertSeqForm::ViewUppercaseExecute)}) {
    action->setCheckable(true);
    caseGroup->addAction(action);
  }
  Action(QStringLiteral("ViewUppercase"))->setChecked(true);
  make("ReverseSequence", "Reverse", "Reverse sequence", &TInsertSeqForm::ReverseSequenceExecute);
  make("ComplementSequence", "Complement", "Complementary sequence",
       &TInsertSeqForm::ComplementSequenceExecute);
  const std::pair<const char*, TSequenceIcon> icons[] = {
      {"ViewLowerCase", TSequenceIcon::LowerCase}, {"ViewUppercase", TSequenceIcon::UpperCase},
      {"ReverseSequence", TSequenceIcon::Reverse}, {"ComplementSequence", TSequenceIcon::Complement},
      {"CancelAction", TSequenceIcon::Cancel},     {"AcceptAction", TSequenceIcon::Accept}};
  for (const auto& [name, icon] : icons) Action(QString::fromLatin1(name))->setIcon(SequenceIcon(icon));
  // The text box runs the edit keys itself; the actions with them serve the menus and the toolbar.
  memo->addActions({undo, cut, copy, paste, erase, all});
}

void TInsertSeqForm::CreateMenusAndToolBar() {
  auto* bar = new QMenuBar(this);
  const auto menu = [bar](const char* title, const char* hint) {
    QMenu* added = bar->addMenu(QString::fromLatin1(title));
    if (*hint) SetHint(added->menuAction(), QString::fromLatin1(hint));
    return added;
  };
  const auto fill = [this](QWidget* target, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      if (*name == '-') {
        auto* separator = new QAction(target);
        separator->setSeparator(true);
        target->addAction(separator);
      } else {
        target->addAction(Action(QString::fromLatin1(name)));
      }
    }
  };
  fill(menu("&File", "Open file menu"),
       {"FileNew", "FileOpen1", "FileSave", "FileSaveAs", "-", "AcceptAction", "-", "CancelAction"});
  fill(menu("&Edit", "Open edit menu"),
       {"EditUndo", "-", "EditCut", "EditCopy", "EditPaste", "EditDelete", "-", "EditSelectAll"});
  fill(menu("&View", ""), {"ViewLowerCase", "ViewUppercase"});
  fill(menu("Se&quence", ""), {"ReverseSequence", "ComplementSequence"});
  QMenu* help = menu("&Help", "Open help menu");
  QAction* helpAction = m_main.MainAction(TMainCommand::Help);
  if (helpAction) help->addAction(helpAction);
  help->addSeparator();
  if (QAction* about = m_main.MainAction(TMainCommand::About)) help->addAction(about);

  auto* context = new QMenu(this);
  fill(context, {"EditUndo", "-", "EditCut", "EditCopy", "EditPaste", "EditDelete", "-", "EditSelectAll"});
  m_seqEdit->MemoS()->SetContextMenu(context);

  m_toolBar = new QToolBar(this);
  m_toolBar->setObjectName(QStringLiteral("ToolBar"));
  m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  fill(m_toolBar, {"FileNew", "FileOpen", "FileSave", "-", "EditUndo", "-", "EditCut", "EditCopy",
                   "EditPaste", "-", "ViewLowerCase", "ViewUppercase", "-", "ReverseSequence",
                   "ComplementSequence", "-", "CancelAction", "AcceptAction"});
  if (helpAction) {
    m_toolBar->addSeparator();
    m_toolBar->addAction(helpAction);
  }
  m_menuBar = bar;
}

QString TInsertSeqForm::Text() const { return m_seqEdit->Text(); }

void TInsertSeqForm::SetText(const QString& text) { m_seqEdit->SetText(text); }

void TInsertSeqForm::SetEditorMode(TEditorMode mode) {
  m_editorMode = mode;
  UpdateCaption();
}

QString TInsertSeqForm::StatusText(int panel) const {
  return panel == 0 ? m_statusLength->text() : m_statusSelection->text();
}

void TInsertSeqForm::UpdateCaption() {
  const QString title = QApplication::applicationDisplayName().isEmpty()
                            ? QStringLiteral("Vardelo")
                            : QApplication::applicationDisplayName();
  if (m_editorMode == TEditorMode::NewSequence) {
    setWindowTitle(title + QStringLiteral(" - Insert new sequence"));
  } else {
    const QString path = Latin1(m_mol.FileName());
    setWindowTitle(title + QStringLiteral(" - ") + path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
  }
}

void TInsertSeqForm::SeqEditChange() {
  // Counted on the bytes: a genome's text is not copied on every key.
  const QByteArray& bytes = m_seqEdit->MemoS()->Bytes();
  m_statusLength->setText(QStringLiteral("Length: %1").arg(QByteArrayView(bytes).trimmed().size()));
  ActionUpdate();
}

void TInsertSeqForm::SeqEditSelChange() {
  const TSeqMemo* memo = m_seqEdit->MemoS();
  const int start = memo->SelStart();
  const int length = memo->SelLength();
  if (length == 0)
    m_statusSelection->clear();
  else if (length == 1)
    m_statusSelection->setText(QStringLiteral("Selection: %1").arg(start + 1));
  else
    m_statusSelection->setText(QStringLiteral("Selection: %1 - %2").arg(start + 1).arg(start + length));
  Action(QStringLiteral("EditUndo"))->setEnabled(memo->IsUndoAvailable());
}

void TInsertSeqForm::ActionUpdate() {
  const bool text = m_seqEdit->MemoS()->Length() > 0;
  for (const char* name : {"FileSave", "FileSaveAs", "ReverseSequence", "ComplementSequence", "AcceptAction"})
    Action(QString::fromLatin1(name))->setEnabled(text);
}

void TInsertSeqForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_placed) return;
  m_placed = true;
  // Bottom-right corner on the opener's bottom-right corner.
  if (QWidget* opener = parentWidget() ? parentWidget()->window() : nullptr) {
    const QPoint corner = opener->frameGeometry().bottomRight();
    const QRect frame = frameGeometry();
    move(corner - QPoint(frame.width() - 1, frame.height() - 1));
  }
  UpdateCaption();
}

}  // namespace vardelo
