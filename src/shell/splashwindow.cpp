#include "shell/splashwindow.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <cmath>

namespace vardelo {

TSplashWindow::TSplashWindow(const QString& version)
    : QSplashScreen(ProductPicture(version), Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_DeleteOnClose);
}

TSplashWindow* TSplashWindow::ShowSplash(const QString& version) {
  auto* splash = new TSplashWindow(version);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = splash->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    splash->move(frame.topLeft());
  }
  splash->show();
  QTimer::singleShot(kLifetimeMs, splash, &QWidget::close);
  return splash;
}

QPixmap TSplashWindow::ProductPicture(const QString& version, const QSize& size) {
  const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  QPixmap pixmap(size * ratio);
  pixmap.setDevicePixelRatio(ratio);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF area(QPointF(0, 0), QSizeF(size));

  QLinearGradient background(area.topLeft(), area.bottomRight());
  background.setColorAt(0, QColor(0x0d, 0x2b, 0x45));
  background.setColorAt(1, QColor(0x1b, 0x5e, 0x7a));
  p.fillRect(area, background);

  // Two strands of a double helix across the picture, with rungs between them.
  const double w = area.width();
  const double mid = area.height() * 0.62;
  const double amplitude = area.height() * 0.11;
  QPainterPath upper;
  QPainterPath lower;
  for (int x = 0; x <= int(w); x += 2) {
    const double phase = x / w * 4 * M_PI;
    const QPointF a(x, mid + amplitude * std::sin(phase));
    const QPointF b(x, mid - amplitude * std::sin(phase));
    if (x == 0) {
      upper.moveTo(a);
      lower.moveTo(b);
    } else {
      upper.lineTo(a);
      lower.lineTo(b);
    }
    if (x % 16 == 0) {
      p.setPen(QPen(QColor(255, 255, 255, 60), 2));
      p.drawLine(a, b);
    }
  }
  p.setPen(QPen(QColor(0xef, 0x53, 0x50), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(upper);
  p.setPen(QPen(QColor(0x42, 0xa5, 0xf5), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(lower);

  // The two primers: arrows facing each other over the strands.
  auto primer = [&p](QPointF from, QPointF to, const QColor& color) {
    p.setPen(QPen(color, 6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, to);
    const double direction = to.x() > from.x() ? 1 : -1;
    QPainterPath head;
    head.moveTo(to + QPointF(direction * 12, 0));
    head.lineTo(to + QPointF(0, -9));
    head.lineTo(to + QPointF(0, 9));
    head.closeSubpath();
    p.fillPath(head, color);
  };
  primer(QPointF(w * 0.12, mid - amplitude - 14), QPointF(w * 0.34, mid - amplitude - 14),
         QColor(0xff, 0x8a, 0x80));
  primer(QPointF(w * 0.88, mid + amplitude + 14), QPointF(w * 0.66, mid + amplitude + 14),
         QColor(0x82, 0xb1, 0xff));

  QFont title = p.font();
  title.setPixelSize(int(area.height() * 0.2));
  title.setBold(true);
  p.setFont(title);
  p.setPen(Qt::white);
  p.drawText(QRectF(28, 18, w - 56, area.height() * 0.3), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Vardelo"));

  QFont subtitle = p.font();
  subtitle.setBold(false);
  subtitle.setPixelSize(int(area.height() * 0.065));
  p.setFont(subtitle);
  p.setPen(QColor(0xcf, 0xd8, 0xdc));
  p.drawText(QRectF(30, area.height() * 0.3, w - 60, area.height() * 0.1), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("PCR primer design"));
  p.drawText(QRectF(30, area.height() - 34, w - 60, 24), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Version %1").arg(version));
  p.end();
  return pixmap;
}

}  // namespace vardelo
