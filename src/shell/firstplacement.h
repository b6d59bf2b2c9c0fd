#pragma once

#include <QRect>

namespace vardelo {

class IniFile;

// No placement is saved until the main window first closes: the shipped Config.ini holds none.
bool HasSavedPlacement(const IniFile& config);

// Nine tenths of the primary screen's free area, centred: room for a document's panes.
QRect FirstStartPlacement();

}  // namespace vardelo
