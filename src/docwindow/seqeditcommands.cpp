#include "docwindow/seqeditcommands.h"

#include <array>

#include "core/enumtable.h"
#include "docwindow/insertseqform.h"

namespace vardelo {

namespace {

using C = TSeqEditCommand;
using F = TInsertSeqForm;
using K = QKeySequence;
constexpr bool kTextBox = true;
constexpr bool kCheck = true;

}  // namespace

// A friend of the editor, so that the rows can name its private commands.
struct TSeqEditCommandTable {
  // clang-format off
  static constexpr std::array kCommands{
    TSeqEditCommandInfo{C::FileNew, "FileNew", "&New", "New", &F::FileNewExecute, TShellIcon::New},
    TSeqEditCommandInfo{C::FileOpen, "FileOpen", "&Open", "Open|Opens an existing file", &F::MMOpenClick,
                        TShellIcon::Open},
    // One Ctrl+O: the menu's command carries it, as both commands open and load a file.
    TSeqEditCommandInfo{C::FileOpen1, "FileOpen1", "&Open...", "Open|Opens an existing file", &F::MMOpenClick, {},
                        "Ctrl+O"},
    TSeqEditCommandInfo{C::FileSave, "FileSave", "&Save", "Save", &F::FileSaveExecute, TShellIcon::Save},
    TSeqEditCommandInfo{C::FileSaveAs, "FileSaveAs", "Save &As...", "Save As|Saves the active file with a new name",
                        &F::FileSaveAsExecute},
    TSeqEditCommandInfo{C::AcceptAction, "AcceptAction", "&Accept", "Accept", &F::AcceptActionExecute,
                        TSequenceIcon::Accept},
    TSeqEditCommandInfo{C::CancelAction, "CancelAction", "&Cancel", "Cancel", &F::CancelActionExecute,
                        TSequenceIcon::Cancel},
    TSeqEditCommandInfo{C::EditUndo, "EditUndo", "&Undo", "Undo|Reverts the last action", &F::EditUndo,
                        TEditIcon::Undo, "", K::Undo, kTextBox},
    TSeqEditCommandInfo{C::EditCut, "EditCut", "Cu&t", "Cut|Cuts the selection and puts it on the Clipboard",
                        &F::EditCut, TEditIcon::Cut, "", K::Cut, kTextBox},
    TSeqEditCommandInfo{C::EditCopy, "EditCopy", "&Copy", "Copy|Copies the selection and puts it on the Clipboard",
                        &F::EditCopy, TEditIcon::Copy, "", K::Copy, kTextBox},
    TSeqEditCommandInfo{C::EditPaste, "EditPaste", "&Paste", "Paste|Inserts Clipboard contents", &F::EditPaste,
                        TEditIcon::Paste, "", K::Paste, kTextBox},
    TSeqEditCommandInfo{C::EditDelete, "EditDelete", "&Delete", "Delete|Erases the selection", &F::EditDelete, {},
                        "Del", K::UnknownKey, kTextBox},
    TSeqEditCommandInfo{C::EditSelectAll, "EditSelectAll", "Select &All", "Select All|Selects the entire document",
                        &F::EditSelectAll, {}, "", K::SelectAll, kTextBox},
    TSeqEditCommandInfo{C::ViewLowerCase, "ViewLowerCase", "&Lower case", "Lower case", &F::ViewLowerCaseExecute,
                        TSequenceIcon::LowerCase, "", K::UnknownKey, false, kCheck},
    TSeqEditCommandInfo{C::ViewUppercase, "ViewUppercase", "&Upper case", "Upper case", &F::ViewUppercaseExecute,
                        TSequenceIcon::UpperCase, "", K::UnknownKey, false, kCheck},
    TSeqEditCommandInfo{C::ReverseSequence, "ReverseSequence", "Reverse", "Reverse sequence",
                        &F::ReverseSequenceExecute, TSequenceIcon::Reverse},
    TSeqEditCommandInfo{C::ComplementSequence, "ComplementSequence", "Complement", "Complementary sequence",
                        &F::ComplementSequenceExecute, TSequenceIcon::Complement},
  };
  // clang-format on
};

namespace {

constexpr const auto& kCommands = TSeqEditCommandTable::kCommands;

static_assert(RowsFollowEnum(kCommands, &TSeqEditCommandInfo::Command),
              "one row per command, in the order of TSeqEditCommand");

}  // namespace

std::span<const TSeqEditCommandInfo> SeqEditCommands() { return kCommands; }

}  // namespace vardelo
