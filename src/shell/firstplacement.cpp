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

}  // namespace vardelo
