#pragma once

#include <QIcon>

#include "docwindow/doccommands.h"

namespace vardelo {

enum class TShellIcon { New, Open, Save, Help };

// Toolbar icons drawn at run time: the basic toolbar's, and the document commands' (an empty icon
// for TDocIcon::None).
QIcon ShellIcon(TShellIcon icon);
QIcon CommandIcon(TDocIcon icon);

}  // namespace vardelo
