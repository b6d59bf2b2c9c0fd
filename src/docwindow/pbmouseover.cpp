/*
 * Implements the paint box. paintEvent asks the owner for a fresh image through ImageWanted when
 * none is held or its size no longer matches the widget, then copies that image to the screen.
 * Entering, moving and leaving restart or stop a single-shot timer whose timeout calls ShowHint.
 * Every mouse event is passed on as a TBoxMouse signal. m_painting marks the ImageWanted call, so
 * a ShowImage made from inside it stores the image without queueing another repaint.
 */
#include "docwindow/pbmouseover.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

namespace vardelo {

namespace {

// Pos is the event's fractional position rounded to whole pixels of the box.
TBoxMouse FromEvent(const QMouseEvent* event) {
  return {event->position().toPoint(), event->button(), event->buttons(), event->modifiers()};
}

}  // namespace

TPBMouseOver::TPBMouseOver(QWidget* parent) : QWidget(parent), m_hintTimer(new QTimer(this)) {
  setMouseTracking(true);
  // The image or the window fill covers every pixel, so Qt need not clear the background before
  // painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
  m_hintTimer->setSingleShot(true);
  m_hintTimer->setInterval(kHintDelayMs);
  connect(m_hintTimer, &QTimer::timeout, this, &TPBMouseOver::ShowHint);
}

TPBMouseOver::~TPBMouseOver() = default;

void TPBMouseOver::ShowImage(const QPixmap& image) {
  m_image = image;
  // During paintEvent, the drawing that follows already uses the new image; an update there would
  // only queue a second paint.
  if (!m_painting) update();
}

QPixmap TPBMouseOver::NewImage() const {
  const qreal ratio = devicePixelRatioF();
  // Sized in device pixels: a 200x100 box at ratio 2 gives a 400x200 pixmap whose
  // device-independent size reads back 200x100, which is what paintEvent compares.
  QPixmap image(size() * ratio);
  image.setDevicePixelRatio(ratio);
  return image;
}

void TPBMouseOver::ShowHint() {
  if (!m_mouseOver || m_hint.isEmpty()) return;
  QString text = m_hint;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QToolTip::showText(QCursor::pos(), text, this);
}

void TPBMouseOver::paintEvent(QPaintEvent*) {
  if (m_image.isNull() || m_image.deviceIndependentSize().toSize() != size()) {
    m_painting = true;
    emit ImageWanted();
    m_painting = false;
  }
  QPainter painter(this);
  // The owner may have drawn nothing in reply to ImageWanted; the window colour fills the box
  // instead.
  if (m_image.isNull()) {
    painter.fillRect(rect(), palette().window());
    return;
  }
  painter.drawPixmap(0, 0, m_image);
}

void TPBMouseOver::enterEvent(QEnterEvent*) {
  m_mouseOver = true;
  // Also entered when a dialog over the box closes: what the old hint said may have changed since.
  m_hint.clear();
  m_hintTimer->start();
  emit MouseEntered();
}

void TPBMouseOver::leaveEvent(QEvent*) {
  m_mouseOver = false;
  m_hintTimer->stop();
  QToolTip::hideText();
  emit MouseLeft();
}

void TPBMouseOver::mouseMoveEvent(QMouseEvent* event) {
  if (m_mouseOver) {
    // The hint follows a resting mouse: a move hides it until the mouse rests again.
    QToolTip::hideText();
    m_hintTimer->start();
  }
  emit MouseMoved(FromEvent(event));
}

void TPBMouseOver::mousePressEvent(QMouseEvent* event) { emit MousePressed(FromEvent(event)); }

void TPBMouseOver::mouseReleaseEvent(QMouseEvent* event) { emit MouseReleased(FromEvent(event)); }

}  // namespace vardelo
