#include "docwindow/docactions.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include "docwindow/mainservices.h"

namespace vardelo {

void SetActionHint(QAction* action, const QString& hint) {
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  action->setToolTip(bar < 0 ? hint : hint.left(bar));
  action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

TDocActions::TDocActions(QWidget* owner, TMainServices& main) : m_owner(owner) {
  // File and search commands.
  Add("FileOpen", "&Open", "Open sequence file", "Ctrl+O");
  Add("FileSave", "&Save...", "Save sequence / results to file");
  Add("FileSaveSequence", "&Save sequence", "Save sequence");
  Add("FileSaveSequenceAs", "&Save sequence as...", "Save sequence as...");
  Add("FileSaveResults", "&Save results", "Save results");
  Add("FileSaveResultsAs", "&Save results as...", "Save results as...");
  Add("FilePrint", "&Print...", "Print results", "Ctrl+P");
  Add("FilePrintPreview", "&Print preview...", "Print preview");
  Add("FileClose", "&Close", "Close current sequence", "Ctrl+X");
  Add("PSSearch", "&Search", "Perform primer pair search");
  Add("PSSearchLog", "Search &log...", "Show search log")->setEnabled(false);
  Add("ExportUpperToTessaron", "Export upper primer to Tessaron", "Export current upper primer to Tessaron");
  Add("ExportLowerToTessaron", "Export lower primer to Tessaron", "Export current lower primer to Tessaron");

  // Navigation.
  Add("ToTheBeginning", "To the beginning", "To the beginning");
  Add("JumpBackward", "Jump backward", "Jump backward");
  Add("StepBackward", "Step backward", "Step backward");
  Add("ToTheMiddle", "To the middle", "To the middle");
  Add("StepForward", "Step forward", "Step forward");
  Add("JumpForward", "Jump forward", "Jump forward");
  Add("ToTheEnd", "To the end", "To the end");
  Add("MoveToUpperPrimer", "Move to &Upper primer", "Jump to upper primer location");
  Add("MoveToLowerPrimer", "Move to &Lower primer", "Jump to lower primer location");

  // Keyboard primer commands: captions are their names.
  static constexpr const char* kKeys[][2] = {
      {"UpperLengthShorter", "F5"}, {"UpperStepBackward", "F6"},  {"UpperStepForward", "F7"},
      {"UpperLengthLonger", "F8"},  {"LowerLengthShorter", "F9"}, {"LowerStepBackward", "F10"},
      {"LowerStepForward", "F11"},  {"LowerLengthLonger", "F12"},
  };
  for (const auto& key : kKeys) Add(key[0], QString::fromLatin1(key[0]), QString::fromLatin1(key[0]), key[1]);

  // Primer editing.
  Add("FixCurrentUpperPrimer", "Current &Upper primer", "Fix current upper primer")->setCheckable(true);
  Add("FixCurrentLowerPrimer", "Current &Lower primer", "Fix current lower primer")->setCheckable(true);
  Add("FixCustomPrimer", "&Custom primer", "Fix custom primer")->setCheckable(true);
  Add("EraseUpperPrimer", "Erase upper primer", "Erase upper primer");
  Add("EraseLowerPrimer", "Erase lower primer", "Erase lower primer");
  Add("ChangeUpperPrimerLength", "Change upper primer length...", "Change upper primer length");
  Add("ChangeLowerPrimerLength", "Change lower primer length...", "Change lower primer length");
  Add("PrimerProperties", "&Primer properties", "Show primer properties");
  Add("SequenceProperties", "Sequence properties", "Show sequence properties");
  Add("EditSequence", "Edit &sequence", "Edit current sequence");

  // Clipboard.
  Add("EditCopySequenceToClipBoard", "Copy sequence", "Copy sequence to clipboard");
  Add("EditCopyUpperPrimerToClipBoard", "Copy upper primer", "Copy upper primer to clipboard");
  Add("EditCopyLowerPrimerToClipBoard", "Copy lower primer", "Copy lower primer to clipboard");
  Add("EditCopyPCRProductToClipBoard", "Copy PCR product", "Copy PCR product to clipboard");

  // View.
  auto* pages = new QActionGroup(owner);
  for (QAction* action : {Add("ViewGraph", "&Graph", "View Graph tab sheet"),
                          Add("ViewPrimerPairs", "&Primer pairs", "View primer pairs tab sheet"),
                          Add("ViewPrimerSearch", "&Primer Search", "View primer search tab sheet")}) {
    action->setCheckable(true);
    pages->addAction(action);
  }
  auto* dimers = new QActionGroup(owner);
  for (QAction* action :
       {Add("ViewUpperPrimerDimers", "&Upper primer dimers", "View upper primer dimers tab sheet"),
        Add("ViewLowerPrimerDimers", "&Lower primer dimers", "View lower primer dimers tab sheet")}) {
    action->setCheckable(true);
    dimers->addAction(action);
  }

  Add("SearchFindSeq", "&Find...", "Find from sequence", "Ctrl+F");
  Add("ActionState", "ActionState", "ActionState");

  // Ctrl+O belongs to the main window's own open command; two live bindings would make it ambiguous.
  m_owner->removeAction(Get(QStringLiteral("FileOpen")));

  BuildMenus(main);
}

TDocActions::~TDocActions() = default;

QAction* TDocActions::Get(const QString& name) const {
  const auto it = m_actions.find(name);
  return it == m_actions.end() ? nullptr : it->second;
}

QAction* TDocActions::Add(const char* name, const QString& caption, const QString& hint,
                          const QString& shortcut) {
  auto* action = new QAction(caption, m_owner);
  action->setObjectName(QString::fromLatin1(name));
  SetActionHint(action, hint);
  if (!shortcut.isEmpty()) {
    action->setShortcut(QKeySequence(shortcut));
    // Several document windows carry the same keys; only the focused one may answer.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  }
  m_owner->addAction(action);
  m_actions.emplace(action->objectName(), action);
  return action;
}

QMenu* TDocActions::NewMenu(const QString& title, int group) {
  auto* menu = new QMenu(title, m_owner);
  m_menus.append({group, menu});
  return menu;
}

void TDocActions::BuildMenus(TMainServices& main) {
  const auto addMain = [&main](QMenu* menu, const char* name) {
    if (QAction* action = main.MainAction(QString::fromLatin1(name))) menu->addAction(action);
  };
  const auto add = [this](QMenu* menu, const char* name) { menu->addAction(Get(QString::fromLatin1(name))); };

  QMenu* file = NewMenu(QStringLiteral("&File"), 0);
  addMain(file, "FileNew");
  QMenu* open = file->addMenu(QStringLiteral("&Open"));
  SetActionHint(open->menuAction(), QStringLiteral("Open new sequence from file"));
  addMain(open, "FileOpen");
  addMain(open, "FileOpenLocation");
  m_saveMenu = file->addMenu(QStringLiteral("&Save"));
  m_saveMenu->setObjectName(QStringLiteral("SaveMenu"));
  SetActionHint(m_saveMenu->menuAction(), QStringLiteral("Save sequence / results to file"));
  add(m_saveMenu, "FileSaveSequence");
  add(m_saveMenu, "FileSaveResults");
  QMenu* saveAs = file->addMenu(QStringLiteral("Save &as"));
  add(saveAs, "FileSaveSequenceAs");
  add(saveAs, "FileSaveResultsAs");
  file->addSeparator();
  addMain(file, "PrinterSetup");
  add(file, "FilePrint");
  add(file, "FilePrintPreview");
  file->addSeparator();
  add(file, "FileClose");
  file->addSeparator();
  addMain(file, "FileExit");

  QMenu* edit = NewMenu(QStringLiteral("&Edit"), 1);
  SetActionHint(edit->menuAction(), QStringLiteral("Open Edit menu"));
  add(edit, "EditSequence");
  edit->addSeparator();
  add(edit, "EditCopySequenceToClipBoard");
  add(edit, "EditCopyUpperPrimerToClipBoard");
  add(edit, "EditCopyLowerPrimerToClipBoard");
  add(edit, "EditCopyPCRProductToClipBoard");
  edit->addSeparator();
  addMain(edit, "Options");

  QMenu* view = NewMenu(QStringLiteral("&View"), 2);
  add(view, "ViewGraph");
  add(view, "ViewPrimerPairs");
  add(view, "ViewPrimerSearch");
  view->addSeparator();
  add(view, "ViewUpperPrimerDimers");
  add(view, "ViewLowerPrimerDimers");

  QMenu* primers = NewMenu(QStringLiteral("&Primers"), 2);
  SetActionHint(primers->menuAction(), QStringLiteral("Open Commands menu"));
  add(primers, "MoveToUpperPrimer");
  add(primers, "MoveToLowerPrimer");
  primers->addSeparator();
  add(primers, "EraseUpperPrimer");
  add(primers, "EraseLowerPrimer");
  primers->addSeparator();
  QMenu* fixed = primers->addMenu(QStringLiteral("&Define fixed primer"));
  add(fixed, "FixCurrentUpperPrimer");
  add(fixed, "FixCurrentLowerPrimer");
  add(fixed, "FixCustomPrimer");
  fixed->setDefaultAction(Get(QStringLiteral("FixCustomPrimer")));
  primers->addSeparator();
  QMenu* exportMenu = primers->addMenu(QStringLiteral("Export primers"));
  add(exportMenu, "ExportUpperToTessaron");
  add(exportMenu, "ExportLowerToTessaron");
  primers->addSeparator();
  add(primers, "PrimerProperties");

  QMenu* sequence = NewMenu(QStringLiteral("&Sequence"), 2);
  add(sequence, "SearchFindSeq");
  sequence->addSeparator();
  for (const char* name : {"ToTheBeginning", "JumpBackward", "StepBackward", "ToTheMiddle", "StepForward",
                           "JumpForward", "ToTheEnd"})
    add(sequence, name);
  sequence->addSeparator();
  add(sequence, "SequenceProperties");

  QMenu* search = NewMenu(QStringLiteral("Sea&rch"), 3);
  add(search, "PSSearch");
  add(search, "PSSearchLog");
}

}  // namespace vardelo
