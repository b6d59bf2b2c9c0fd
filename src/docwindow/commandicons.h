#pragma once

#include <QIcon>

#include "docwindow/doccommands.h"

namespace vardelo {

enum class TShellIcon { New, Open, Save, Help };
// The edit commands of a text window, and its Close.
enum class TEditIcon { Undo, Cut, Copy, Paste, Close };
// The sequence editor's own commands.
enum class TSequenceIcon { LowerCase, UpperCase, Reverse, Complement, Cancel, Accept };

// Toolbar icons drawn at run time: the basic toolbar's, and the document commands' (an empty icon
// for TDocIcon::None).
QIcon ShellIcon(TShellIcon icon);
QIcon CommandIcon(TDocIcon icon);
QIcon EditIcon(TEditIcon icon);
QIcon SequenceIcon(TSequenceIcon icon);

}  // namespace vardelo
