#pragma once

#include <QIcon>

namespace vardelo {

enum class TShellIcon { New, Open, Save, Help };

// Toolbar icons drawn at run time: the basic toolbar's, and those of the document toolbar by tag
// (an empty icon for a tag without one).
QIcon ShellIcon(TShellIcon icon);
QIcon ToolbarIcon(int tag);

}  // namespace vardelo
