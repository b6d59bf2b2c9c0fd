#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include <QKeySequence>

#include "docwindow/commandicons.h"

namespace vardelo {

class TInsertSeqForm;

// Every command of the sequence editor. One row of SeqEditCommands() describes each; the editor's
// actions, menus, toolbar and enabling take the command from there.
enum class TSeqEditCommand : std::uint8_t {
  FileNew,
  FileOpen,   // the toolbar's
  FileOpen1,  // the File menu's, with Ctrl+O
  FileSave,
  FileSaveAs,
  AcceptAction,
  CancelAction,
  EditUndo,
  EditCut,
  EditCopy,
  EditPaste,
  EditDelete,
  EditSelectAll,
  ViewLowerCase,
  ViewUppercase,
  ReverseSequence,
  ComplementSequence,
};

using TSeqEditIcon = std::variant<std::monostate, TShellIcon, TEditIcon, TSequenceIcon>;

struct TSeqEditCommandInfo {
  TSeqEditCommand Command;
  std::string_view Name;     // object name of the action, by which tests and scripts find it
  std::string_view Caption;  // menu text with its & mnemonic
  std::string_view Hint;     // "short|long": tool tip | status bar text
  void (TInsertSeqForm::*Run)();
  TSeqEditIcon Icon{};
  std::string_view Shortcut{};                                       // a key of its own, or
  QKeySequence::StandardKey StandardKey = QKeySequence::UnknownKey;  // the platform's key
  // An edit key of the text box: it acts only while the text box has the focus.
  bool TextBoxKey = false;
  bool Checkable = false;  // the checkable commands, the two cases, are one exclusive group
};

std::span<const TSeqEditCommandInfo> SeqEditCommands();

}  // namespace vardelo
