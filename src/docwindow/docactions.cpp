#include "docwindow/docactions.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include "docwindow/childformseq.h"
#include "docwindow/commandicons.h"
#include "guikit/mainservices.h"

namespace vardelo {

TDocActions::TDocActions(TChildFormSeq& window, TMainWindowLink& main) : m_owner(&window) {
  for (const TDocCommandInfo& info : DocCommands()) {
    auto* action = new QAction(Latin1(info.Caption), m_owner);
    action->setObjectName(Latin1(info.Name));
    SetHint(action, Latin1(info.Hint));
    action->setCheckable(info.Checkable);
    if (info.Icon != TDocIcon::None) action->setIcon(CommandIcon(info.Icon));
    if (info.StandardKey != TStandardKey::None)
      action->setShortcuts(info.StandardKey == TStandardKey::Undo ? QKeySequence::Undo : QKeySequence::Redo);
    else if (!info.Shortcut.empty())
      action->setShortcut(QKeySequence(Latin1(info.Shortcut)));
    if (!action->shortcuts().isEmpty()) {
      // Several document windows carry the same keys; only the focused one may answer.
      action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    if (info.Run) QObject::connect(action, &QAction::triggered, &window, info.Run);
    m_owner->addAction(action);
    m_actions.push_back(action);
  }
  // Ctrl+O belongs to the main window's own open command; two live bindings would make it ambiguous.
  m_owner->removeAction(Get(TDocCommand::FileOpen));

  const auto group = [this](std::initializer_list<TDocCommand> commands,
                            QActionGroup::ExclusionPolicy policy) {
    auto* actions = new QActionGroup(m_owner);
    actions->setExclusionPolicy(policy);
    for (TDocCommand command : commands) actions->addAction(Get(command));
  };
  using C = TDocCommand;
  group({C::ViewGraph, C::ViewPrimerPairs, C::ViewPrimerSearch}, QActionGroup::ExclusionPolicy::Exclusive);
  group({C::ViewUpperPrimerDimers, C::ViewLowerPrimerDimers}, QActionGroup::ExclusionPolicy::Exclusive);
  // Radio items whose buttons may all be up.
  group({C::FixCurrentUpperPrimer, C::FixCurrentLowerPrimer, C::FixCustomPrimer},
        QActionGroup::ExclusionPolicy::ExclusiveOptional);

  BuildMenus(main);
}

TDocActions::~TDocActions() = default;

QAction* TDocActions::Get(const QString& name) const {
  for (QAction* action : m_actions) {
    if (action->objectName() == name) return action;
  }
  return nullptr;
}

QMenu* TDocActions::NewMenu(const QString& title, int group) {
  auto* menu = new QMenu(title, m_owner);
  m_menus.append({group, menu});
  return menu;
}

void TDocActions::BuildMenus(TMainWindowLink& main) {
  using C = TDocCommand;
  const auto addMain = [&main](QMenu* menu, TMainCommand command) {
    if (QAction* action = main.MainAction(command)) menu->addAction(action);
  };
  const auto add = [this](QMenu* menu, std::initializer_list<TDocCommand> commands) {
    for (TDocCommand command : commands) menu->addAction(Get(command));
  };

  QMenu* file = NewMenu(QStringLiteral("&File"), 0);
  addMain(file, TMainCommand::FileNew);
  QMenu* open = file->addMenu(QStringLiteral("&Open"));
  SetHint(open->menuAction(), QStringLiteral("Open new sequence from file"));
  addMain(open, TMainCommand::FileOpen);
  addMain(open, TMainCommand::FileOpenLocation);
  m_saveMenu = file->addMenu(QStringLiteral("&Save"));
  m_saveMenu->setObjectName(QStringLiteral("SaveMenu"));
  SetHint(m_saveMenu->menuAction(), QStringLiteral("Save sequence / results to file"));
  add(m_saveMenu, {C::FileSaveSequence, C::FileSaveResults});
  QMenu* saveAs = file->addMenu(QStringLiteral("Save &as"));
  add(saveAs, {C::FileSaveSequenceAs, C::FileSaveResultsAs});
  file->addSeparator();
  addMain(file, TMainCommand::PrinterSetup);
  add(file, {C::FilePrint, C::FilePrintPreview});
  file->addSeparator();
  add(file, {C::FileClose});
  file->addSeparator();
  addMain(file, TMainCommand::FileExit);

  QMenu* edit = NewMenu(QStringLiteral("&Edit"), 1);
  SetHint(edit->menuAction(), QStringLiteral("Open Edit menu"));
  add(edit, {C::EditUndo, C::EditRedo});
  edit->addSeparator();
  add(edit, {C::EditSequence});
  edit->addSeparator();
  add(edit, {C::EditCopySequenceToClipBoard, C::EditCopyUpperPrimerToClipBoard,
             C::EditCopyLowerPrimerToClipBoard, C::EditCopyPCRProductToClipBoard});
  edit->addSeparator();
  addMain(edit, TMainCommand::Options);

  QMenu* view = NewMenu(QStringLiteral("&View"), 2);
  add(view, {C::ViewGraph, C::ViewPrimerPairs, C::ViewPrimerSearch});
  view->addSeparator();
  add(view, {C::ViewUpperPrimerDimers, C::ViewLowerPrimerDimers});

  QMenu* primers = NewMenu(QStringLiteral("&Primers"), 2);
  SetHint(primers->menuAction(), QStringLiteral("Open Commands menu"));
  add(primers, {C::MoveToUpperPrimer, C::MoveToLowerPrimer});
  primers->addSeparator();
  add(primers, {C::EraseUpperPrimer, C::EraseLowerPrimer});
  primers->addSeparator();
  QMenu* fixed = primers->addMenu(QStringLiteral("&Define fixed primer"));
  add(fixed, {C::FixCurrentUpperPrimer, C::FixCurrentLowerPrimer, C::FixCustomPrimer});
  fixed->setDefaultAction(Get(C::FixCustomPrimer));
  primers->addSeparator();
  QMenu* exportMenu = primers->addMenu(QStringLiteral("Export primers"));
  add(exportMenu, {C::ExportUpperToTessaron, C::ExportLowerToTessaron});
  primers->addSeparator();
  add(primers, {C::PrimerProperties});
  primers->addSeparator();
  add(primers, {C::AddPairToSet, C::ViewPrimerSet, C::ViewMultiplexPools, C::TileSequence, C::CheckSpecificity});

  QMenu* sequence = NewMenu(QStringLiteral("&Sequence"), 2);
  add(sequence, {C::SearchFindSeq});
  sequence->addSeparator();
  add(sequence, {C::ToTheBeginning, C::JumpBackward, C::StepBackward, C::ToTheMiddle, C::StepForward,
                 C::JumpForward, C::ToTheEnd});
  sequence->addSeparator();
  add(sequence, {C::SequenceProperties});

  QMenu* search = NewMenu(QStringLiteral("Sea&rch"), 3);
  add(search, {C::PSSearch, C::PSSearchLog});
}

}  // namespace vardelo
