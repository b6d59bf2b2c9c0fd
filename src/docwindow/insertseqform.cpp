// The sequence editor's window: its commands, menus, toolbar, status bar and placement.
#include "docwindow/insertseqform.h"

#include <optional>
#include <variant>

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

namespace {

// Visitor for std::visit over a command's icon variant. std::monostate yields a null icon, which
// CreateActions takes to mean the action gets no icon.
struct TIconOf {
  QIcon operator()(std::monostate) const { return {}; }
  QIcon operator()(TShellIcon icon) const { return ShellIcon(icon); }
  QIcon operator()(TEditIcon icon) const { return EditIcon(icon); }
  QIcon operator()(TSequenceIcon icon) const { return SequenceIcon(icon); }
};

}  // namespace

// The order of steps matters: CreateActions adds the edit-key actions to m_seqEdit's memo,
// CreateMenusAndToolBar installs its context menu and sets m_menuBar, and the layout uses
// m_menuBar, so the edit box must exist first.
TInsertSeqForm::TInsertSeqForm(TMainServices& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_main(main) {
  setObjectName(QStringLiteral("InsertSeqForm"));
  setModal(true);
  setMinimumSize(360, 424);
  resize(561, 556);
  // The edit box below gets the same extended-bases and upper-case settings, so the document and
  // the text are configured alike.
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
  // Stretch 1 gives the selection label all the remaining width, while the length label stays 200
  // px wide.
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
    // For example, while a save is running, text "acgt" against sequence "ACGT" is left alone.
    // Outside a save the two differ, so the text is replaced by the sequence.
    if (text == sequence || (m_savingText && text.compare(sequence, Qt::CaseInsensitive) == 0)) return;
    m_seqEdit->SetText(Latin1(mol.Sequence()));
  };
  // Errors reported by the document are shown through the main window's prompt.
  m_mol.OnError = [this](TMolInfo&, const std::string& message) { m_main.Prompt().Error(Latin1(message)); };
  // The case display follows the ViewUppercase action that CreateActions checked, so this must
  // come after CreateActions.
  m_seqEdit->SetUpperCaseSeq(Action(TSeqEditCommand::ViewUppercase)->isChecked());
  // Run once by hand so the length label and the enabled commands match the starting text before
  // any change signal arrives.
  SeqEditChange();
  UpdateCaption();
  m_seqEdit->setFocus();
}

// The handlers capture this. They are cleared so that nothing m_mol does while it is destroyed
// after this body can reach the window.
TInsertSeqForm::~TInsertSeqForm() {
  m_mol.OnSeqChange = nullptr;
  m_mol.OnError = nullptr;
}

// One action per SeqEditCommands entry, in table order. Action(TSeqEditCommand) indexes m_actions
// by the enum's value, so the table order must match the enum order.
void TInsertSeqForm::CreateActions() {
  auto* caseGroup = new QActionGroup(this);
  QList<QAction*> textBoxKeys;
  for (const TSeqEditCommandInfo& info : SeqEditCommands()) {
    auto* action = new QAction(Latin1(info.Caption), this);
    action->setObjectName(Latin1(info.Name));
    SetHint(action, Latin1(info.Hint));
    if (!info.Shortcut.empty()) action->setShortcut(QKeySequence(Latin1(info.Shortcut)));
    // A standard key is applied after the text shortcut, so it wins when both are given.
    if (info.StandardKey != QKeySequence::UnknownKey) action->setShortcut(info.StandardKey);
    if (const QIcon icon = std::visit(TIconOf{}, info.Icon); !icon.isNull()) action->setIcon(icon);
    // Every checkable command joins the one action group, which is exclusive by default, so
    // checking one case unchecks the other.
    if (info.Checkable) {
      action->setCheckable(true);
      caseGroup->addAction(action);
    }
    // The edit keys stay with the text box while it has the focus.
    if (info.TextBoxKey) {
      // With WidgetShortcut, the key fires only when the widget that holds the action, the memo,
      // has the focus.
      action->setShortcutContext(Qt::WidgetShortcut);
      textBoxKeys.append(action);
    }
    // info.Run is connected as a slot of this window; the friend command table is what lets it
    // name the private members.
    connect(action, &QAction::triggered, this, info.Run);
    m_actions.push_back(action);
  }
  // Upper case is the starting view; the constructor reads this check to set the edit box.
  Action(TSeqEditCommand::ViewUppercase)->setChecked(true);
  // The text box runs the edit keys itself; the actions with them serve the menus and the toolbar.
  m_seqEdit->MemoS()->addActions(textBoxKeys);
}

// A linear search on the objectName set from info.Name; it returns nullptr when no action has that
// name.
QAction* TInsertSeqForm::Action(const QString& name) const {
  for (QAction* action : m_actions) {
    if (action->objectName() == name) return action;
  }
  return nullptr;
}

// The same QAction objects appear in the menus, the context menu and the toolbar, so enabling or
// checking one updates every place it appears.
void TInsertSeqForm::CreateMenusAndToolBar() {
  using C = TSeqEditCommand;
  // A nullopt in a command list becomes a separator.
  constexpr std::nullopt_t kSeparator = std::nullopt;
  auto* bar = new QMenuBar(this);
  // An empty hint string sets no hint on the menu.
  const auto menu = [bar](const char* title, const char* hint) {
    QMenu* added = bar->addMenu(QString::fromLatin1(title));
    if (*hint) SetHint(added->menuAction(), QString::fromLatin1(hint));
    return added;
  };
  const auto fill = [this](QWidget* target, std::initializer_list<std::optional<C>> commands) {
    for (const std::optional<C> command : commands) {
      if (command) {
        target->addAction(Action(*command));
      } else {
        // Each separator is a new action owned by its target, because one separator action cannot
        // be placed twice in the same widget.
        auto* separator = new QAction(target);
        separator->setSeparator(true);
        target->addAction(separator);
      }
    }
  };
  // One list is shared by the Edit menu and the text's context menu.
  const std::initializer_list<std::optional<C>> editCommands = {C::EditUndo, kSeparator,      C::EditCut,
                                                                C::EditCopy, C::EditPaste,    C::EditDelete,
                                                                kSeparator,  C::EditSelectAll};
  fill(menu("&File", "Open file menu"), {C::FileNew, C::FileOpen1, C::FileSave, C::FileSaveAs, kSeparator,
                                         C::AcceptAction, kSeparator, C::CancelAction});
  fill(menu("&Edit", "Open edit menu"), editCommands);
  fill(menu("&View", ""), {C::ViewLowerCase, C::ViewUppercase});
  fill(menu("Se&quence", ""), {C::ReverseSequence, C::ComplementSequence});
  QMenu* help = menu("&Help", "Open help menu");
  // Help and About come from the main window and may be null; then they are left out, and a null
  // Help also adds nothing to the toolbar.
  QAction* helpAction = m_main.MainAction(TMainCommand::Help);
  if (helpAction) help->addAction(helpAction);
  help->addSeparator();
  if (QAction* about = m_main.MainAction(TMainCommand::About)) help->addAction(about);

  auto* context = new QMenu(this);
  fill(context, editCommands);
  m_seqEdit->MemoS()->SetContextMenu(context);

  m_toolBar = new QToolBar(this);
  m_toolBar->setObjectName(QStringLiteral("ToolBar"));
  m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  fill(m_toolBar, {C::FileNew, C::FileOpen, C::FileSave, kSeparator, C::EditUndo, kSeparator, C::EditCut,
                   C::EditCopy, C::EditPaste, kSeparator, C::ViewLowerCase, C::ViewUppercase, kSeparator,
                   C::ReverseSequence, C::ComplementSequence, kSeparator, C::CancelAction, C::AcceptAction});
  if (helpAction) {
    m_toolBar->addSeparator();
    m_toolBar->addAction(helpAction);
  }
  // Set last; the constructor's layout uses it as the menu bar.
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
  // The display name falls back to "Vardelo" when it is empty.
  const QString title = QApplication::applicationDisplayName().isEmpty()
                            ? QStringLiteral("Vardelo")
                            : QApplication::applicationDisplayName();
  if (m_editorMode == TEditorMode::NewSequence) {
    setWindowTitle(title + QStringLiteral(" - Insert new sequence"));
  } else {
    const QString path = Latin1(m_mol.FileName());
    // Only the part after the last '/' is shown: "/data/seq.txt" gives "seq.txt". With no slash,
    // lastIndexOf returns -1 and the whole path is kept.
    setWindowTitle(title + QStringLiteral(" - ") + path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
  }
}

void TInsertSeqForm::SeqEditChange() {
  // Counted on the bytes: a genome's text is not copied on every key.
  const QByteArray& bytes = m_seqEdit->MemoS()->Bytes();
  // Leading and trailing whitespace is not counted, so "ACGT\n" shows Length: 4.
  m_statusLength->setText(QStringLiteral("Length: %1").arg(QByteArrayView(bytes).trimmed().size()));
  ActionUpdate();
}

void TInsertSeqForm::SeqEditSelChange() {
  const TSeqMemo* memo = m_seqEdit->MemoS();
  const int start = memo->SelStart();
  const int length = memo->SelLength();
  // Positions are shown 1-based: start 0 with length 3 shows "Selection: 1 - 3", and length 1
  // shows a single position.
  if (length == 0)
    m_statusSelection->clear();
  else if (length == 1)
    m_statusSelection->setText(QStringLiteral("Selection: %1").arg(start + 1));
  else
    m_statusSelection->setText(QStringLiteral("Selection: %1 - %2").arg(start + 1).arg(start + length));
  // Undo's enabled state is refreshed here, on every selection change.
  Action(TSeqEditCommand::EditUndo)->setEnabled(memo->IsUndoAvailable());
}

void TInsertSeqForm::ActionUpdate() {
  // Runs after each text change; the listed commands are enabled only while the memo has at least
  // one character.
  const bool text = m_seqEdit->MemoS()->Length() > 0;
  using C = TSeqEditCommand;
  for (C command : {C::FileSave, C::FileSaveAs, C::ReverseSequence, C::ComplementSequence, C::AcceptAction})
    Action(command)->setEnabled(text);
}

void TInsertSeqForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Placement happens on the first show only, so later shows keep wherever the user moved the
  // window.
  if (m_placed) return;
  m_placed = true;
  // Bottom-right corner on the opener's bottom-right corner.
  if (QWidget* opener = parentWidget() ? parentWidget()->window() : nullptr) {
    const QPoint corner = opener->frameGeometry().bottomRight();
    const QRect frame = frameGeometry();
    // QRect's bottomRight is left+width-1, hence the -1 terms. For example, opener corner
    // (999,799) and a 561x556 frame move the window to (439,244), making both bottom-right corners
    // coincide.
    move(corner - QPoint(frame.width() - 1, frame.height() - 1));
  }
  // The caption is refreshed on the first show, so a file name a caller set through Mol() after
  // construction is shown.
  UpdateCaption();
}

}  // namespace vardelo
