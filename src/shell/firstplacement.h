#pragma once

#include <QRect>

namespace vardelo {

class IniFile;

// No placement is saved until the main window first closes: the shipped Config.ini holds none.
bool HasSavedPlacement(const IniFile& config);

// Nine tenths of the primary screen's free area, centred: room for a document's panes.
QRect FirstStartPlacement();

// Where a new document window goes in a workspace of `area`: the only one fills it, so that its
// panes get their room; another takes nine tenths of it, one step down and right of `previous`
// (the active window, or an empty rectangle) and back at the corner when that would leave the
// workspace.
QRect NewDocumentPlacement(const QSize& area, bool only, const QRect& previous);

}  // namespace vardelo
