#include "shell/firstplacement.h"

#include <QGuiApplication>
#include <QScreen>

#include "settings/inifile.h"
#include "settings/settingskeys.h"

namespace vardelo {

bool HasSavedPlacement(const IniFile& config) {
  const std::string none = "?";
  return config.ReadString(settings::kMainFormWidth.Section, settings::kMainFormWidth.Key, none) != none &&
         config.ReadString(settings::kMainFormHeight.Section, settings::kMainFormHeight.Key, none) != none;
}

QRect FirstStartPlacement() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    return QRect(settings::kMainFormLeft.Default, settings::kMainFormTop.Default,
                 settings::kMainFormWidth.Default, settings::kMainFormHeight.Default);
  }
  const QRect area = screen->availableGeometry();
  QRect placement(0, 0, area.width() * 9 / 10, area.height() * 9 / 10);
  placement.moveCenter(area.center());
  return placement;
}

QRect NewDocumentPlacement(const QSize& area, bool only, const QRect& previous) {
  constexpr int kStep = 24;
  const QSize least(400, 300);
  if (only) return QRect(QPoint(0, 0), area.expandedTo(least));
  QRect placement(QPoint(0, 0), QSize(area.width() * 9 / 10, area.height() * 9 / 10).expandedTo(least));
  if (!previous.isEmpty()) placement.moveTopLeft(previous.topLeft() + QPoint(kStep, kStep));
  if (placement.left() < 0 || placement.top() < 0 || placement.right() >= area.width() ||
      placement.bottom() >= area.height()) {
    placement.moveTopLeft(QPoint(0, 0));
  }
  return placement;
}

}  // namespace vardelo
