#pragma once

#include <QWidget>

namespace vardelo {

// A dialog of a fixed size offers only its close button: the window manager's minimize and
// maximize buttons would do nothing or leave it out of reach behind its owner.
inline void ShowOnlyCloseButton(QWidget* dialog) {
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
}

}  // namespace vardelo
