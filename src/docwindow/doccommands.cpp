#include "docwindow/doccommands.h"

#include <array>

#include "core/enumtable.h"
#include "docwindow/childformseq.h"

namespace vardelo {

namespace {

using C = TDocCommand;
using R = TEnableRule;
using W = TChildFormSeq;
constexpr auto kButton = TToolbarPlace::Button;
constexpr auto kField = TToolbarPlace::LengthField;
constexpr bool kCheck = true;
constexpr bool kSeparator = true;

}  // namespace

// A friend of the window, so that the rows can name its private commands.
struct TDocCommandTable {
  // clang-format off
  static constexpr std::array kCommands{
    // The document toolbar, left to right.
    TDocCommandInfo{C::FilePrint, "FilePrint", "&Print...", "Print results", "Ctrl+P", false, R::Always, &W::FilePrint,
                    kButton, "TBPrint", TDocIcon::Print},
    TDocCommandInfo{C::FilePrintPreview, "FilePrintPreview", "&Print preview...", "Print preview", "", false, R::Always,
                    &W::FilePrintPreview, kButton, "TBPrintPreview", TDocIcon::PrintPreview, kSeparator},
    TDocCommandInfo{C::SearchFindSeq, "SearchFindSeq", "&Find...", "Find from sequence", "Ctrl+F", false, R::Always,
                    &W::SearchFindSeq, kButton, "TBFind", TDocIcon::Find, kSeparator, "",
                    "Find|Finds the specified text"},
    TDocCommandInfo{C::ToTheBeginning, "ToTheBeginning", "To the beginning", "To the beginning", "", false,
                    R::HasSequence, &W::ToTheBeginning, kButton, "TBBeginning", TDocIcon::ToTheBeginning},
    TDocCommandInfo{C::JumpBackward, "JumpBackward", "Jump backward", "Jump backward", "", false, R::HasSequence,
                    &W::JumpBackward, kButton, "TBJumpRev", TDocIcon::JumpBackward},
    TDocCommandInfo{C::StepBackward, "StepBackward", "Step backward", "Step backward", "", false, R::HasSequence,
                    &W::StepBackward, kButton, "TBStepRev", TDocIcon::StepBackward},
    TDocCommandInfo{C::ToTheMiddle, "ToTheMiddle", "To the middle", "To the middle", "", false, R::HasSequence,
                    &W::ToTheMiddle, kButton, "TBMiddle", TDocIcon::ToTheMiddle},
    TDocCommandInfo{C::StepForward, "StepForward", "Step forward", "Step forward", "", false, R::HasSequence,
                    &W::StepForward, kButton, "TBStepFor", TDocIcon::StepForward},
    TDocCommandInfo{C::JumpForward, "JumpForward", "Jump forward", "Jump forward", "", false, R::HasSequence,
                    &W::JumpForward, kButton, "TBJumpFor", TDocIcon::JumpForward},
    TDocCommandInfo{C::ToTheEnd, "ToTheEnd", "To the end", "To the end", "", false, R::HasSequence, &W::ToTheEnd,
                    kButton, "TBEnd", TDocIcon::ToTheEnd, kSeparator},
    TDocCommandInfo{C::ChangeUpperPrimerLength, "ChangeUpperPrimerLength", "Change upper primer length...",
                    "Change upper primer length", "", false, R::UpperNotFixed, &W::ChangeUpperPrimerLength, kField,
                    "TBSpinUpperLength", TDocIcon::None, false, "Upper"},
    TDocCommandInfo{C::ChangeLowerPrimerLength, "ChangeLowerPrimerLength", "Change lower primer length...",
                    "Change lower primer length", "", false, R::LowerNotFixed, &W::ChangeLowerPrimerLength, kField,
                    "TBSpinLowerLength", TDocIcon::None, kSeparator, "Lower"},
    TDocCommandInfo{C::MoveToUpperPrimer, "MoveToUpperPrimer", "Move to &Upper primer", "Jump to upper primer location",
                    "", false, R::UpperPlaced, &W::MoveToUpperPrimer, kButton, "TBMoveToUpper", TDocIcon::MoveToUpper},
    TDocCommandInfo{C::MoveToLowerPrimer, "MoveToLowerPrimer", "Move to &Lower primer", "Jump to lower primer location",
                    "", false, R::LowerPlaced, &W::MoveToLowerPrimer, kButton, "TBMoveToLower", TDocIcon::MoveToLower,
                    kSeparator},
    TDocCommandInfo{C::EraseUpperPrimer, "EraseUpperPrimer", "Erase upper primer", "Erase upper primer", "", false,
                    R::HasUpperPrimer, &W::EraseUpperPrimer, kButton, "TBEraseUpper", TDocIcon::EraseUpper},
    TDocCommandInfo{C::EraseLowerPrimer, "EraseLowerPrimer", "Erase lower primer", "Erase lower primer", "", false,
                    R::HasLowerPrimer, &W::EraseLowerPrimer, kButton, "TBEraseLower", TDocIcon::EraseLower, kSeparator},
    TDocCommandInfo{C::FixCurrentUpperPrimer, "FixCurrentUpperPrimer", "Current &Upper primer",
                    "Fix current upper primer", "", kCheck, R::UpperPlaced, &W::FixCurrentUpperPrimer, kButton,
                    "TBFixCurrentUpperPrimer", TDocIcon::FixUpper},
    TDocCommandInfo{C::FixCurrentLowerPrimer, "FixCurrentLowerPrimer", "Current &Lower primer",
                    "Fix current lower primer", "", kCheck, R::LowerPlaced, &W::FixCurrentLowerPrimer, kButton,
                    "TBFixCurrentLowerPrimer", TDocIcon::FixLower},
    TDocCommandInfo{C::FixCustomPrimer, "FixCustomPrimer", "&Custom primer", "Fix custom primer", "", kCheck,
                    R::HasSequence, &W::FixCustomPrimer, kButton, "TBFixCustomPrimer", TDocIcon::FixCustom,
                    kSeparator},
    TDocCommandInfo{C::ExportUpperToTessaron, "ExportUpperToTessaron", "Export upper primer to Tessaron",
                    "Export current upper primer to Tessaron", "", false, R::UpperToTessaron,
                    &W::ExportUpperToTessaron, kButton, "TBExportUpper", TDocIcon::ExportUpper},
    TDocCommandInfo{C::ExportLowerToTessaron, "ExportLowerToTessaron", "Export lower primer to Tessaron",
                    "Export current lower primer to Tessaron", "", false, R::LowerToTessaron,
                    &W::ExportLowerToTessaron, kButton, "TBExportLower", TDocIcon::ExportLower, kSeparator},

    // Menus and keys only.
    TDocCommandInfo{C::FileOpen, "FileOpen", "&Open", "Open sequence file", "Ctrl+O", false, R::Always, &W::FileOpen},
    TDocCommandInfo{C::FileSave, "FileSave", "&Save...", "Save sequence / results to file", "", false,
                    R::HasSequence},
    TDocCommandInfo{C::FileSaveSequence, "FileSaveSequence", "&Save sequence", "Save sequence", "", false,
                    R::HasSequence, &W::FileSaveSequence},
    TDocCommandInfo{C::FileSaveSequenceAs, "FileSaveSequenceAs", "&Save sequence as...", "Save sequence as...", "",
                    false, R::HasSequence, &W::FileSaveSequenceAs},
    TDocCommandInfo{C::FileSaveResults, "FileSaveResults", "&Save results", "Save results", "", false,
                    R::HasSequence, &W::FileSaveResults},
    TDocCommandInfo{C::FileSaveResultsAs, "FileSaveResultsAs", "&Save results as...", "Save results as...", "",
                    false, R::HasSequence, &W::FileSaveResultsAs},
    TDocCommandInfo{C::FileClose, "FileClose", "&Close", "Close current sequence", "Ctrl+X", false, R::Always,
                    &W::FileClose},
    TDocCommandInfo{C::PSSearch, "PSSearch", "&Search", "Perform primer pair search", "", false, R::Always,
                    &W::PSSearch},
    TDocCommandInfo{C::PSSearchLog, "PSSearchLog", "Search &log...", "Show search log", "", false, R::SearchLogShown,
                    &W::PSSearchLog},
    // The keyboard primer commands' captions are their names.
    TDocCommandInfo{C::UpperLengthShorter, "UpperLengthShorter", "UpperLengthShorter", "UpperLengthShorter", "F5",
                    false, R::Always, &W::UpperLengthShorter},
    TDocCommandInfo{C::UpperStepBackward, "UpperStepBackward", "UpperStepBackward", "UpperStepBackward", "F6", false,
                    R::Always, &W::UpperStepBackward},
    TDocCommandInfo{C::UpperStepForward, "UpperStepForward", "UpperStepForward", "UpperStepForward", "F7", false,
                    R::Always, &W::UpperStepForward},
    TDocCommandInfo{C::UpperLengthLonger, "UpperLengthLonger", "UpperLengthLonger", "UpperLengthLonger", "F8", false,
                    R::Always, &W::UpperLengthLonger},
    TDocCommandInfo{C::LowerLengthShorter, "LowerLengthShorter", "LowerLengthShorter", "LowerLengthShorter", "F9",
                    false, R::Always, &W::LowerLengthShorter},
    TDocCommandInfo{C::LowerStepBackward, "LowerStepBackward", "LowerStepBackward", "LowerStepBackward", "F10", false,
                    R::Always, &W::LowerStepBackward},
    TDocCommandInfo{C::LowerStepForward, "LowerStepForward", "LowerStepForward", "LowerStepForward", "F11", false,
                    R::Always, &W::LowerStepForward},
    TDocCommandInfo{C::LowerLengthLonger, "LowerLengthLonger", "LowerLengthLonger", "LowerLengthLonger", "F12", false,
                    R::Always, &W::LowerLengthLonger},
    TDocCommandInfo{C::PrimerProperties, "PrimerProperties", "&Primer properties", "Show primer properties", "", false,
                    R::Always, &W::PrimerProperties},
    TDocCommandInfo{C::SequenceProperties, "SequenceProperties", "Sequence properties", "Show sequence properties", "",
                    false, R::HasSequence, &W::SequenceProperties},
    TDocCommandInfo{C::EditSequence, "EditSequence", "Edit &sequence", "Edit current sequence", "", false,
                    R::HasSequence, &W::EditSequence},
    TDocCommandInfo{C::EditCopySequenceToClipBoard, "EditCopySequenceToClipBoard", "Copy sequence",
                    "Copy sequence to clipboard", "", false, R::HasSequence, &W::EditCopySequenceToClipBoard},
    TDocCommandInfo{C::EditCopyUpperPrimerToClipBoard, "EditCopyUpperPrimerToClipBoard", "Copy upper primer",
                    "Copy upper primer to clipboard", "", false, R::HasUpperPrimer,
                    &W::EditCopyUpperPrimerToClipBoard},
    TDocCommandInfo{C::EditCopyLowerPrimerToClipBoard, "EditCopyLowerPrimerToClipBoard", "Copy lower primer",
                    "Copy lower primer to clipboard", "", false, R::HasLowerPrimer,
                    &W::EditCopyLowerPrimerToClipBoard},
    TDocCommandInfo{C::EditCopyPCRProductToClipBoard, "EditCopyPCRProductToClipBoard", "Copy PCR product",
                    "Copy PCR product to clipboard", "", false, R::HasProduct, &W::EditCopyPCRProductToClipBoard},
    TDocCommandInfo{C::ViewGraph, "ViewGraph", "&Graph", "View Graph tab sheet", "", kCheck, R::Always,
                    &W::ViewGraph},
    TDocCommandInfo{C::ViewPrimerPairs, "ViewPrimerPairs", "&Primer pairs", "View primer pairs tab sheet", "", kCheck,
                    R::PairsPageShown, &W::ViewPrimerPairs},
    TDocCommandInfo{C::ViewPrimerSearch, "ViewPrimerSearch", "&Primer Search", "View primer search tab sheet", "",
                    kCheck, R::Always, &W::ViewPrimerSearch},
    TDocCommandInfo{C::ViewUpperPrimerDimers, "ViewUpperPrimerDimers", "&Upper primer dimers",
                    "View upper primer dimers tab sheet", "", kCheck, R::Always, &W::ViewUpperPrimerDimers},
    TDocCommandInfo{C::ViewLowerPrimerDimers, "ViewLowerPrimerDimers", "&Lower primer dimers",
                    "View lower primer dimers tab sheet", "", kCheck, R::Always, &W::ViewLowerPrimerDimers},
    TDocCommandInfo{C::FindNext, "SearchFindNext", "Find &Next", "Find next|Repeats the last find", "F3", false,
                    R::Always, &W::SearchFindNext},
    TDocCommandInfo{C::ActionState, "ActionState", "ActionState", "ActionState", "", false, R::Always,
                    &W::ActionState},
    TDocCommandInfo{.Command = C::EditUndo, .Name = "EditUndo", .Caption = "&Undo",
                    .Hint = "Undo|Takes back the last change of the primers or of the sequence", .Shortcut = "",
                    .Enabled = R::CanUndo, .Run = &W::EditUndo, .StandardKey = TStandardKey::Undo},
    TDocCommandInfo{.Command = C::EditRedo, .Name = "EditRedo", .Caption = "&Redo",
                    .Hint = "Redo|Makes the last undone change again", .Shortcut = "", .Enabled = R::CanRedo,
                    .Run = &W::EditRedo, .StandardKey = TStandardKey::Redo},
    TDocCommandInfo{C::AddPairToSet, "AddPairToSet", "&Add pair to set", "Add the current primers to the primer set",
                    "", false, R::HasBothPrimers, &W::AddPairToSet},
    TDocCommandInfo{C::ViewPrimerSet, "ViewPrimerSet", "Primer s&et...", "Show the primer set", "", false, R::Always,
                    &W::ViewPrimerSet},
    TDocCommandInfo{C::ViewMultiplexPools, "ViewMultiplexPools", "&Multiplex pools...",
                    "Cross-dimers of the primer set and pools that can share a tube", "", false, R::Always,
                    &W::ViewMultiplexPools},
    TDocCommandInfo{C::TileSequence, "TileSequence", "&Tile...",
                    "Tile the sequence|Overlapping amplicons over the whole sequence in alternating pools", "",
                    false, R::HasSequence, &W::TileSequence},
    TDocCommandInfo{C::CheckSpecificity, "CheckSpecificity", "&Check specificity...",
                    "Check specificity|Finds every product of the current pair in a genome FASTA file", "", false,
                    R::HasBothPrimers, &W::CheckSpecificity},
};
  // clang-format on
};

namespace {

constexpr const auto& kCommands = TDocCommandTable::kCommands;

static_assert(RowsFollowEnum(kCommands, &TDocCommandInfo::Command),
              "one row per command, in the order of TDocCommand");

}  // namespace

std::span<const TDocCommandInfo> DocCommands() { return kCommands; }

const TDocCommandInfo& CommandInfo(TDocCommand command) {
  return kCommands[static_cast<std::size_t>(command)];
}

}  // namespace vardelo
