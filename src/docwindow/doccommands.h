#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vardelo {

class TChildFormSeq;

// Every command of a document window. One row of DocCommands() describes each; the menus, the
// main window's document toolbar and the state update all take the command from there.
enum class TDocCommand : std::uint8_t {
  FilePrint,
  FilePrintPreview,
  SearchFindSeq,
  ToTheBeginning,
  JumpBackward,
  StepBackward,
  ToTheMiddle,
  StepForward,
  JumpForward,
  ToTheEnd,
  ChangeUpperPrimerLength,
  ChangeLowerPrimerLength,
  MoveToUpperPrimer,
  MoveToLowerPrimer,
  EraseUpperPrimer,
  EraseLowerPrimer,
  FixCurrentUpperPrimer,
  FixCurrentLowerPrimer,
  FixCustomPrimer,
  ExportUpperToTessaron,
  ExportLowerToTessaron,
  FileOpen,
  FileSave,
  FileSaveSequence,
  FileSaveSequenceAs,
  FileSaveResults,
  FileSaveResultsAs,
  FileClose,
  PSSearch,
  PSSearchLog,
  UpperLengthShorter,
  UpperStepBackward,
  UpperStepForward,
  UpperLengthLonger,
  LowerLengthShorter,
  LowerStepBackward,
  LowerStepForward,
  LowerLengthLonger,
  PrimerProperties,
  SequenceProperties,
  EditSequence,
  EditCopySequenceToClipBoard,
  EditCopyUpperPrimerToClipBoard,
  EditCopyLowerPrimerToClipBoard,
  EditCopyPCRProductToClipBoard,
  ViewGraph,
  ViewPrimerPairs,
  ViewPrimerSearch,
  ViewUpperPrimerDimers,
  ViewLowerPrimerDimers,
  FindNext,
  ActionState,
  EditUndo,
  EditRedo,
  AddPairToSet,
  ViewPrimerSet,
  ViewMultiplexPools,
  TileSequence,
  CheckSpecificity,
};

// The picture of a command's toolbar button.
enum class TDocIcon : std::uint8_t {
  None,
  Print,
  PrintPreview,
  Find,
  ToTheBeginning,
  JumpBackward,
  StepBackward,
  ToTheMiddle,
  StepForward,
  JumpForward,
  ToTheEnd,
  MoveToUpper,
  MoveToLower,
  EraseUpper,
  EraseLower,
  FixUpper,
  FixLower,
  FixCustom,
  ExportUpper,
  ExportLower,
};

// When a command is enabled; the state update evaluates the rule on every change.
enum class TEnableRule : std::uint8_t {
  Always,
  HasSequence,
  HasUpperPrimer,
  HasLowerPrimer,
  HasProduct,
  UpperPlaced,  // UpperPos is not -1
  LowerPlaced,
  UpperNotFixed,
  LowerNotFixed,
  PairsPageShown,
  UpperToTessaron,  // the Tessaron program exists and there is an upper primer
  LowerToTessaron,
  SearchLogShown,  // the log of a finished search exists
  CanUndo,
  CanRedo,
  HasBothPrimers,
};

// A key binding that follows the desktop's convention rather than one fixed key.
enum class TStandardKey : std::uint8_t { None, Undo, Redo };

enum class TToolbarPlace : std::uint8_t {
  None,
  Button,
  LengthField,  // a spin box labelled with ToolbarLabel; its changes run the command
};

struct TDocCommandInfo {
  TDocCommand Command;
  std::string_view Name;     // object name of the action, by which windows and scripts find it
  std::string_view Caption;  // menu text with its & mnemonic
  std::string_view Hint;     // "short|long": tool tip | status bar text
  std::string_view Shortcut;
  bool Checkable = false;
  TEnableRule Enabled = TEnableRule::Always;
  void (TChildFormSeq::*Run)() = nullptr;  // nullptr: the action only opens a submenu
  TToolbarPlace Toolbar = TToolbarPlace::None;
  std::string_view ToolbarName{};  // object name of the toolbar control
  TDocIcon Icon = TDocIcon::None;
  bool SeparatorAfter = false;      // on the toolbar
  std::string_view ToolbarLabel{};  // the length fields' label
  std::string_view ToolbarHint{};   // when the button's hint differs from the menu item's
  TStandardKey StandardKey = TStandardKey::None;  // used instead of Shortcut
};

// All commands; the toolbar's rows come first, in toolbar order (left to right).
std::span<const TDocCommandInfo> DocCommands();
const TDocCommandInfo& CommandInfo(TDocCommand command);

}  // namespace vardelo
