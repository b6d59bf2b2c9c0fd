#pragma once

#include <QPixmap>
#include <QSplashScreen>

namespace vardelo {

// The start-up picture with the version written over it: borderless, on top of other windows,
// centred on the screen; it closes and deletes itself 3500 ms after it was shown.
class TSplashWindow final : public QSplashScreen {
  Q_OBJECT

 public:
  static constexpr int kLifetimeMs = 3500;

  explicit TSplashWindow(const QString& version);
  Q_DISABLE_COPY_MOVE(TSplashWindow)

  // Creates, centres and shows a splash window; it owns itself.
  static TSplashWindow* ShowSplash(const QString& version);
  // The product picture, also used by the About box.
  static QPixmap ProductPicture(const QString& version, const QSize& size = QSize(480, 280));
};

}  // namespace vardelo
